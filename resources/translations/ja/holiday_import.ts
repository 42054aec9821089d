<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvHoliday::ImportHolidaysInCsv</name>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>このファイルは有効な UTF-8 のテキストではありません。</translation>
    </message>
</context>
</TS>
