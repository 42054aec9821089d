<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TavikScheduler::SettingsWindow</name>
    <message>
        <source>Orvalume Scheduler Settings</source>
        <translation>Orvalume Scheduler 設定</translation>
    </message>
</context>
<context>
    <name>KvConfig</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Edit Holiday</source>
        <translation>祝日の編集</translation>
    </message>
    <message>
        <source>Import Holiday</source>
        <translation>祝日のインポート</translation>
    </message>
</context>
<context>
    <name>ConfigBasic</name>
    <message>
        <source>Theme:</source>
        <translation>テーマ:</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Start Day of the Week:</source>
        <translation>週の開始曜日:</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>日曜日</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>月曜日</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>火曜日</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>水曜日</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>木曜日</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>金曜日</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>土曜日</translation>
    </message>
    <message>
        <source>Automatically retrieve holidays from the internet</source>
        <translation>インターネットから祝日を自動的に取得する</translation>
    </message>
    <message>
        <source>Default Schedule File</source>
        <translation>既定のスケジュールファイル</translation>
    </message>
    <message>
        <source>Copy Path to Clipboard</source>
        <translation>パスをクリップボードにコピー</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
</context>
<context>
    <name>KvEditHoliday</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>The holidays have been successfully copied.
</source>
        <translation>祝日をコピーしました。
</translation>
    </message>
    <message>
        <source>Number of source data: %1
</source>
        <translation>コピー元のデータ数: %1
</translation>
    </message>
    <message>
        <source>Number of copied data: %1</source>
        <translation>コピーしたデータ数: %1</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Failed to copy the holidays.
%1</source>
        <translation>祝日のコピーに失敗しました。
%1</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国/地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Show Menu</source>
        <translation>メニューを表示</translation>
    </message>
    <message>
        <source>System Region/Language</source>
        <translation>システムの地域/言語</translation>
    </message>
    <message>
        <source>Switch to the System Locale</source>
        <translation>システムのロケールに切り替え</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>すべての選択を解除</translation>
    </message>
    <message>
        <source>New Holiday</source>
        <translation>新しい祝日</translation>
    </message>
    <message>
        <source>Delete Selected Holiday</source>
        <translation>選択した祝日を削除</translation>
    </message>
    <message>
        <source>Delete Selected Holidays</source>
        <translation>選択した祝日を削除</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Add Country/Region...</source>
        <translation>国/地域を追加...</translation>
    </message>
    <message>
        <source>Delete Country/Region...</source>
        <translation>国/地域を削除...</translation>
    </message>
    <message>
        <source>Add Language...</source>
        <translation>言語を追加...</translation>
    </message>
    <message>
        <source>Delete Language...</source>
        <translation>言語を削除...</translation>
    </message>
    <message>
        <source>Set as Default</source>
        <translation>既定に設定</translation>
    </message>
    <message>
        <source>Copy Data from Another Source...</source>
        <translation>別のソースからデータをコピー...</translation>
    </message>
    <message>
        <source>Add Holiday...</source>
        <translation>祝日を追加...</translation>
    </message>
    <message>
        <source>Delete %1...</source>
        <translation>%1を削除...</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>コピー中...</translation>
    </message>
    <message>
        <source>Add Country/Region</source>
        <translation>国/地域の追加</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>The selected country/region has already been used.</source>
        <translation>選択した国/地域はすでに使用されています。</translation>
    </message>
    <message>
        <source>Add Language</source>
        <translation>言語の追加</translation>
    </message>
    <message>
        <source>The selected language has already been used.</source>
        <translation>選択した言語はすでに使用されています。</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>削除の確認</translation>
    </message>
    <message>
        <source>The &quot;%1&quot; will be deleted from the list of countries/regions.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>「%1」を国/地域の一覧から削除します。
この操作は元に戻せません。

削除してもよろしいですか?
 
 </translation>
    </message>
    <message>
        <source>The &quot;%1&quot; will be deleted from the list of languages.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>「%1」を言語の一覧から削除します。
この操作は元に戻せません。

削除してもよろしいですか?
 
 </translation>
    </message>
    <message>
        <source>The selected %1 will be deleted.
This action cannot be undone.

Are you sure you want to proceed with the deletion?
 
 </source>
        <translation>選択した%1を削除します。
この操作は元に戻せません。

削除してもよろしいですか?
 
 </translation>
    </message>
    <message>
        <source>holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>holidays</source>
        <translation>祝日</translation>
    </message>
</context>
<context>
    <name>KvInputHoliday</name>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Holiday Name</source>
        <translation>祝日名</translation>
    </message>
    <message>
        <source>Enter Holiday Name</source>
        <translation>祝日名を入力</translation>
    </message>
    <message>
        <source>The specified date has been registered.</source>
        <translation>指定した日付はすでに登録されています。</translation>
    </message>
</context>
<context>
    <name>KvCopyHolidays</name>
    <message>
        <source>Copy Data from Another Source</source>
        <translation>別のソースからデータをコピー</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Select the source country/region and language</source>
        <translation>コピー元の国/地域と言語を選択してください</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国/地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Copying is unavailable because no language is set for the selected country/region.</source>
        <translation>選択した国/地域には言語が設定されていないため、コピーできません。</translation>
    </message>
    <message>
        <source>Copying cannot be performed because the selected country/region and language match the destination.</source>
        <translation>選択した国/地域と言語がコピー先と同じため、コピーできません。</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>If the same date already exists in the destination, it will not be copied.</source>
        <translation>コピー先に同じ日付がある場合はコピーしません。</translation>
    </message>
    <message>
        <source>If the same date already exists in the destination, it will be overwritten.</source>
        <translation>コピー先に同じ日付がある場合は上書きします。</translation>
    </message>
</context>
<context>
    <name>KvImportHoliday</name>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Import Holiday</source>
        <translation>祝日のインポート</translation>
    </message>
    <message>
        <source>Developer Tools</source>
        <translation>開発者ツール</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>インポート中...</translation>
    </message>
    <message>
        <source>Import Completed</source>
        <translation>インポート完了</translation>
    </message>
    <message>
        <source>Imported %1 %2 successfully.</source>
        <translation>%1 %2をインポートしました。</translation>
    </message>
    <message>
        <source>record</source>
        <translation>件</translation>
    </message>
    <message>
        <source>records</source>
        <translation>件</translation>
    </message>
    <message>
        <source>Error Occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>You can import holiday data from the internet or from a file. Internet import is supported only for Japan and the United States.</source>
        <translation>祝日データはインターネットまたはファイルからインポートできます。インターネットからのインポートは日本と米国のみに対応しています。</translation>
    </message>
    <message>
        <source>The supported file formats are CSV and iCalendar.</source>
        <translation>対応しているファイル形式は CSV と iCalendar です。</translation>
    </message>
    <message>
        <source>File Format Details</source>
        <translation>ファイル形式の詳細</translation>
    </message>
    <message>
        <source>%1 File Format Details</source>
        <translation>ファイル形式の詳細を%1</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Country/Region</source>
        <translation>国/地域</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>from File</source>
        <translation>ファイルから</translation>
    </message>
    <message>
        <source>from Internet</source>
        <translation>インターネットから</translation>
    </message>
    <message>
        <source>Enter %1 Path</source>
        <translation>%1のパスを入力</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Open %1 Dialog</source>
        <translation>%1ダイアログを開く</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>差分</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>:/KvHoliday/text/fileformat_en.rtf</source>
        <translation>:/KvHoliday/text/fileformat_ja.rtf</translation>
    </message>
    <message>
        <source>Hide File Format Details</source>
        <translation>ファイル形式の詳細を隠す</translation>
    </message>
</context>
<context>
    <name>KvHoliday::HolidayListModel</name>
    <message>
        <source>Unable to rename the holiday. %1</source>
        <translation>祝日の名前を変更できません。%1</translation>
    </message>
</context>
<context>
    <name>KvHoliday::Manager</name>
    <message>
        <source>Failed to delete holiday. %1</source>
        <translation>祝日の削除に失敗しました。%1</translation>
    </message>
</context>
</TS>
