<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvDialog</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>KvFloatingBase</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation>閉じる (%1)</translation>
    </message>
    <message>
        <source>Enable Semi-Transparent (%1)</source>
        <translation>半透明にする (%1)</translation>
    </message>
    <message>
        <source>Disable Semi-Transparent (%1)</source>
        <translation>半透明を解除する (%1)</translation>
    </message>
</context>
<context>
    <name>KvFloatingBox</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>KvListView</name>
    <message>
        <source>No Data</source>
        <translation>データがありません</translation>
    </message>
</context>
</TS>
