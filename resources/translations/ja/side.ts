<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvCurrentSchedule</name>
    <message>
        <source>Selected Schedule:</source>
        <translation>選択されたスケジュール:</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Add All Day Schedule</source>
        <translation>終日スケジュールの追加</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>- None -</source>
        <translation>- なし -</translation>
    </message>
    <message>
        <source>- No Data Folder -</source>
        <translation>- データフォルダなし -</translation>
    </message>
    <message>
        <source>- No Trigger -</source>
        <translation>- 実行項目なし -</translation>
    </message>
</context>
<context>
    <name>KvToolBar</name>
    <message>
        <source>Add Timed Schedule</source>
        <translation>時刻スケジュールの追加</translation>
    </message>
    <message>
        <source>Edit Timed Schedule</source>
        <translation>時刻スケジュールの編集</translation>
    </message>
    <message>
        <source>Delete Timed Schedule</source>
        <translation>時刻スケジュールの削除</translation>
    </message>
    <message>
        <source>Move to Selected Date</source>
        <translation>選択された日付へ移動</translation>
    </message>
    <message>
        <source>Number of Timed Schedules</source>
        <translation>時刻スケジュール数</translation>
    </message>
</context>
<context>
    <name>KvCurrentDateTimeLabel</name>
    <message>
        <source>Now (System Date &amp; Time)</source>
        <translation>現在（システム日付時刻）</translation>
    </message>
</context>
</TS>
