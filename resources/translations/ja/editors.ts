<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvTimeItemEditor</name>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻指定</translation>
    </message>
    <message>
        <source>Time Range</source>
        <translation>時刻指定</translation>
    </message>
    <message>
        <source>At the specified clock time, the triggers in the Trigger List will be executed in sequence.</source>
        <translation>指定された時刻に、実行リスト内の項目が順番に実行されます。</translation>
    </message>
    <message>
        <source>All Day</source>
        <translation>終日</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Enter name - can be left blank</source>
        <translation>名称を入力 ー 空欄可</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>データフォルダ</translation>
    </message>
    <message>
        <source>Enter the data folder path</source>
        <translation>データフォルダのパスを入力</translation>
    </message>
    <message>
        <source>Show folder usage history</source>
        <translation>使用されたフォルダの履歴を表示</translation>
    </message>
    <message>
        <source>Open folder chooser</source>
        <translation>フォルダ選択を開く</translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation>エクスプローラで開く</translation>
    </message>
    <message>
        <source>Open in Finder</source>
        <translation>Finderで開く</translation>
    </message>
    <message>
        <source>Open in File Browser</source>
        <translation>ファイルブラウザで開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>KorvantaControl::KvUtils</name>
    <message>
        <source>The path specified does not exist.</source>
        <translation>指定されたパスは存在しません。</translation>
    </message>
    <message>
        <source>The path specified is not a directory.</source>
        <translation>指定されたパスはディレクトリではありません。</translation>
    </message>
</context>
</TS>
