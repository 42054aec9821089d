<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvDataInfo</name>
    <message>
        <source>Unable to read the schedule file. %1</source>
        <translation>スケジュールファイルを読み込めません。%1</translation>
    </message>
    <message>
        <source>Unable to read the holiday file. %1</source>
        <translation>祝日ファイルを読み込めません。%1</translation>
    </message>
</context>
</TS>
