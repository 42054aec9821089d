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
<context>
    <name>KvScheduleChecker</name>
    <message>
        <source>View Type</source>
        <translation>ビューの種類</translation>
    </message>
    <message>
        <source>Schedule Type</source>
        <translation>スケジュールの種類</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>引数</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>作業フォルダ</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>You can check the schedule stored in the schedule file that is set to run at the specified date and time.</source>
        <translation>スケジュールファイルに保存されているスケジュールのうち、指定した日時に実行されるものを確認できます。</translation>
    </message>
    <message>
        <source>Use holidays in the schedule file</source>
        <translation>スケジュールファイルの祝日を使用</translation>
    </message>
    <message>
        <source>When this box is checked, the holidays defined in the schedule file will be applied.</source>
        <translation>チェックすると、スケジュールファイルに定義された祝日が適用されます。</translation>
    </message>
    <message>
        <source>When it is unchecked, the system will instead use the default set of holidays.</source>
        <translation>チェックを外すと、代わりに既定の祝日が使用されます。</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>KvTriggerInfoEditor</name>
    <message>
        <source>New Trigger</source>
        <translation>新規実行項目</translation>
    </message>
    <message>
        <source>Trigger Property</source>
        <translation>実行項目のプロパティ</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>実行項目の種類</translation>
    </message>
    <message>
        <source>Enable type change</source>
        <translation>種類変更を有効化</translation>
    </message>
    <message>
        <source>Disable type change</source>
        <translation>種類変更を無効化</translation>
    </message>
    <message>
        <source>Select a trigger...</source>
        <translation>実行項目の選択...</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>シャットダウン</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休止状態</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>スリープ</translation>
    </message>
    <message>
        <source>Custom Trigger</source>
        <translation>カスタム実行項目</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Name - Optional</source>
        <translation>名称 ー 任意</translation>
    </message>
    <message>
        <source>Executable File</source>
        <translation>実行可能なファイル</translation>
    </message>
    <message>
        <source>Enable executable file path editing</source>
        <translation>実行可能なファイルのパス編集を有効化</translation>
    </message>
    <message>
        <source>Disable executable file path editing</source>
        <translation>実行可能なファイルのパス編集を無効化</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>規定値に戻す</translation>
    </message>
    <message>
        <source>Run...</source>
        <translation>実行...</translation>
    </message>
    <message>
        <source>File Path or Command</source>
        <translation>ファイルのパスまたはコマンド</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>引数</translation>
    </message>
    <message>
        <source>Enable arguments editing</source>
        <translation>引数の編集を有効化</translation>
    </message>
    <message>
        <source>Disable arguments editing</source>
        <translation>引数の編集を無効化</translation>
    </message>
    <message>
        <source>Arguments - Optional</source>
        <translation>引数 ー 任意</translation>
    </message>
    <message>
        <source>Working Folder</source>
        <translation>作業フォルダ</translation>
    </message>
    <message>
        <source>Enable working folder editing</source>
        <translation>作業フォルダの編集を行う</translation>
    </message>
    <message>
        <source>Disable working folder editing</source>
        <translation>作業フォルダの編集を終了する</translation>
    </message>
    <message>
        <source>Working Folder - Optional</source>
        <translation>作業フォルダ ー 任意</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Description - Optional</source>
        <translation>説明 ー 任意</translation>
    </message>
</context>
</TS>
