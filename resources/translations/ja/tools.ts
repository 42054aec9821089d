<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvFindDialog</name>
    <message>
        <source>All Day Schedule</source>
        <translation>終日スケジュール</translation>
    </message>
    <message>
        <source>Timed Schedule</source>
        <translation>時刻スケジュール</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>実行項目</translation>
    </message>
    <message>
        <source>String</source>
        <translation>文字列</translation>
    </message>
    <message>
        <source>Search using text or pattern</source>
        <translation>検索対象の文字やパターン</translation>
    </message>
    <message>
        <source>Search in Name</source>
        <translation>名称内</translation>
    </message>
    <message>
        <source>Search in Data Folder</source>
        <translation>データフォルダ内</translation>
    </message>
    <message>
        <source>Search for Empty String</source>
        <translation>空欄を検索</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>大文字小文字を区別</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>正規表現を使用</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>前を検索</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>次を検索</translation>
    </message>
    <message>
        <source>Find Previous (%1)</source>
        <translation>前を検索 (%1)</translation>
    </message>
    <message>
        <source>Find Next (%1)</source>
        <translation>次を検索 (%1)</translation>
    </message>
</context>
</TS>
