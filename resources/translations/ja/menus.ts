<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ScdMainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウインドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Delete Sc&amp;hedule</source>
        <translation>スケジュールの削除(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Main View</source>
        <translation>メインビュー(&amp;M)</translation>
    </message>
    <message>
        <source>Mo&amp;nth View</source>
        <translation>月間ビュー(&amp;N)</translation>
    </message>
</context>
<context>
    <name>KvTriggerEditor</name>
    <message>
        <source>Trigger List</source>
        <translation>実行項目一覧</translation>
    </message>
    <message>
        <source>No Triggers</source>
        <translation>実行項目なし</translation>
    </message>
</context>
</TS>
