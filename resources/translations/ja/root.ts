<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Main</name>
    <message>
        <source>Orvalume</source>
        <translation>Orvalume</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>スケジューラ</translation>
    </message>
    <message>
        <source>Hide Side View</source>
        <translation>サイドビューを隠す</translation>
    </message>
    <message>
        <source>Show Side View</source>
        <translation>サイドビューを表示する</translation>
    </message>
    <message>
        <source>Hide Month View</source>
        <translation>月間ビューを隠す</translation>
    </message>
    <message>
        <source>Show Month View</source>
        <translation>月間ビューを表示する</translation>
    </message>
    <message>
        <source>Starting up...</source>
        <translation>起動中...</translation>
    </message>
    <message>
        <source>Error Occurred while Saving</source>
        <translation>保存中のエラー発生</translation>
    </message>
    <message>
        <source>Error Occurred while Updating</source>
        <translation>更新中のエラー発生</translation>
    </message>
    <message>
        <source>Error Occurred while Opening</source>
        <translation>開いている時にエラー発生</translation>
    </message>
    <message>
        <source>Move to Date</source>
        <translation>日付へ移動</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>The Current Schedule File Path</source>
        <translation>現在のスケジュールのファイルパス</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードへコピー</translation>
    </message>
    <message>
        <source>Open in %1...</source>
        <translation>%1で開く...</translation>
    </message>
    <message>
        <source>File Browser</source>
        <translation>ファイルブラウザ</translation>
    </message>
    <message>
        <source>Finder</source>
        <translation>Finder</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>エクスプローラ</translation>
    </message>
</context>
</TS>
