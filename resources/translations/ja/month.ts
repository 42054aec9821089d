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
</TS>
