<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvHoliday::LocaleListModel</name>
    <message>
        <source>Japan</source>
        <translation>日本国</translation>
    </message>
</context>
</TS>
