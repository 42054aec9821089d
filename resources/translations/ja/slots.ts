<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvScheduleTypeIcon</name>
    <message>
        <source>Monday&apos;s schedule will be applied.</source>
        <translation>月曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Tuesday&apos;s schedule will be applied.</source>
        <translation>火曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Wednesday&apos;s schedule will be applied.</source>
        <translation>水曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Thursday&apos;s schedule will be applied.</source>
        <translation>木曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Friday&apos;s schedule will be applied.</source>
        <translation>金曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Saturday&apos;s schedule will be applied.</source>
        <translation>土曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Sunday&apos;s schedule will be applied.</source>
        <translation>日曜日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>No schedule assigned for this date.</source>
        <translation>この日付にはスケジュールが割り当てられていません。</translation>
    </message>
    <message>
        <source>No schedule assigned for this day.</source>
        <translation>この曜日にはスケジュールが割り当てられていません。</translation>
    </message>
    <message>
        <source>Holiday&apos;s schedule will be applied.</source>
        <translation>祝日のスケジュールが適用されます。</translation>
    </message>
    <message>
        <source>Default schedule will be applied.</source>
        <translation>既定のスケジュールが適用されます。</translation>
    </message>
</context>
<context>
    <name>KvTimeItem</name>
    <message>
        <source>- No Data Folder -</source>
        <translation>- データフォルダなし -</translation>
    </message>
</context>
<context>
    <name>KvWeekCalendarDelegate</name>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Add All Day Schedule</source>
        <translation>終日スケジュールを追加</translation>
    </message>
    <message>
        <source>- No Data Folder -</source>
        <translation>ー データフォルダなし ー</translation>
    </message>
</context>
</TS>
