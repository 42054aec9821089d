<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvWeekCalendar</name>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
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
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Return to Original Schedule View</source>
        <translation>元のスケジュールビューへ戻る</translation>
    </message>
    <message>
        <source>Show Effective Schedule for This Date</source>
        <translation>この日付の有効なスケジュールを表示</translation>
    </message>
    <message>
        <source>Jump to Selected Date in Main View</source>
        <translation>メインビューを選択された日付へ</translation>
    </message>
    <message>
        <source>Previous in Main View</source>
        <translation>メインビューを前へ</translation>
    </message>
    <message>
        <source>Jump to Start of Main View</source>
        <translation>メインビューを先頭へ</translation>
    </message>
    <message>
        <source>Next in Main View</source>
        <translation>メインビューを次へ</translation>
    </message>
    <message>
        <source>Jump to End of Main View</source>
        <translation>メインビューを最後尾へ</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
</context>
</TS>
