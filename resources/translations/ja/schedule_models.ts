<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvCalendarManager</name>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>The destination schedules overlap. 
If you continue pasting, the overlapping schedules will be deleted.
Are you sure?</source>
        <translation>貼り付け先のスケジュールが重なっています。
貼り付けを続けると、重なっているスケジュールは削除されます。
よろしいですか?</translation>
    </message>
</context>
<context>
    <name>KvCalendarModel</name>
    <message>
        <source>Unable to save the schedule.
%1</source>
        <translation>スケジュールを保存できません。
%1</translation>
    </message>
    <message>
        <source>An error occurred while saving the schedule.
%1</source>
        <translation>スケジュールの保存中にエラーが発生しました。
%1</translation>
    </message>
</context>
</TS>
