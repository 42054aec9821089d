<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvCalendarTodayButton2</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>Jump to Today </source>
        <translation>今日へ移動 </translation>
    </message>
</context>
<context>
    <name>KvMonthCalendar2</name>
    <message>
        <source>Today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>
- All day schedule</source>
        <translation>
- 終日スケジュール</translation>
    </message>
</context>
<context>
    <name>KvCalendarArea</name>
    <message>
        <source>Link to Main View</source>
        <translation>メインビューへリンクする</translation>
    </message>
    <message>
        <source>This view is currently linked to Main View</source>
        <translation>このビューはメインビューとリンクしています</translation>
    </message>
    <message>
        <source>Jump to Selected Date in Month View</source>
        <translation>月間ビューを選択された日付へ</translation>
    </message>
    <message>
        <source>Previous Month</source>
        <translation>前月へ</translation>
    </message>
    <message>
        <source>Jump to Start of Month View</source>
        <translation>月間ビューを先頭へ</translation>
    </message>
    <message>
        <source>Jump to Today in Month View</source>
        <translation>月間ビューを今日へ</translation>
    </message>
    <message>
        <source>Next Month</source>
        <translation>次月へ</translation>
    </message>
    <message>
        <source>Jump to End of Month View</source>
        <translation>月間ビューを最後尾へ</translation>
    </message>
</context>
</TS>
