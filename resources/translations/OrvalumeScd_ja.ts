<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvAboutView</name>
    <message>
        <source>Details...</source>
        <translation>詳細...</translation>
    </message>
    <message>
        <source>About Orvalume Scheduler</source>
        <translation>Orvalume Scheduler について</translation>
    </message>
    <message>
        <source>This software is licensed to you under the Orvalume Scheduler End User License Agreement.
It uses the dynamic libraries of the Qt toolkit, whose file names begin with "Qt" or "libQt" and end in ".dll", ".dylib", ".framework" or ".so." followed by a number.
Qt is licensed under the GNU Lesser General Public License version 3.
This software also uses ICU and zlib.</source>
        <translation>本ソフトウェアは Orvalume Scheduler 使用許諾契約に基づいて使用が許諾されています。
本ソフトウェアは Qt ツールキットの動的ライブラリを使用しています。これらのファイル名は "Qt" または "libQt" で始まり、".dll"、".dylib"、".framework" または ".so." と番号で終わります。
Qt には GNU 劣等一般公衆利用許諾書（LGPL）バージョン 3 が適用されます。
本ソフトウェアは ICU および zlib も使用しています。</translation>
    </message>
</context>
<context>
    <name>KvLicenseReader</name>
    <message>
        <source>The "%1" file cannot be found.</source>
        <translation>ファイル "%1" が見つかりません。</translation>
    </message>
    <message>
        <source>Cannot open the file "%1"</source>
        <translation>ファイル "%1" を開けません</translation>
    </message>
</context>
<context>
    <name>KvLicenseView</name>
    <message>
        <source>License</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Orvalume Scheduler</source>
        <translation>Orvalume Scheduler</translation>
    </message>
</context>
<context>
    <name>KvMainWindow</name>
    <message>
        <source>Dock &amp;Side View to Left</source>
        <translation>サイドビューを左に(&amp;S)</translation>
    </message>
    <message>
        <source>Dock &amp;Side View to Right</source>
        <translation>サイドビューを右に(&amp;S)</translation>
    </message>
    <message>
        <source>Exit &amp;Full Screen</source>
        <translation>全画面表示解除(&amp;F)</translation>
    </message>
    <message>
        <source>Orvalume Scheduler</source>
        <translation>Orvalume Scheduler</translation>
    </message>
    <message>
        <source>Default Schedule - %1</source>
        <translation>既定のスケジュール - %1</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Schedule File Name</source>
        <translation>スケジュールファイル名</translation>
    </message>
    <message>
        <source>Schedules (*.%1)</source>
        <translation>スケジュール (*.%1)</translation>
    </message>
    <message>
        <source>Confirm Save</source>
        <translation>保存の確認</translation>
    </message>
    <message>
        <source>The current schedule has unsaved changes.
Do you want to save before opening another schedule?</source>
        <translation>現在のスケジュールには保存されていない変更があります。
別のスケジュールを開く前に保存しますか？</translation>
    </message>
    <message>
        <source>Open Schedule File</source>
        <translation>スケジュールファイルを開く</translation>
    </message>
    <message>
        <source>Schedule (*.%1)</source>
        <translation>スケジュール (*.%1)</translation>
    </message>
    <message>
        <source>Schedule Creation Error</source>
        <translation>スケジュール作成エラー</translation>
    </message>
    <message>
        <source>Since file "%1" already exists, a new file with the same name cannot be created.</source>
        <translation>ファイル "%1" は既に存在するため、同じ名前の新しいファイルは作成できません。</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>ファイルが存在します</translation>
    </message>
    <message>
        <source>The specified file already exists.
Are you sure you want to overwrite the file?</source>
        <translation>指定されたファイルは既に存在します。
ファイルを上書きしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Change File Error</source>
        <translation>ファイル変更エラー</translation>
    </message>
    <message>
        <source>File Replaced</source>
        <translation>ファイルの置き換え</translation>
    </message>
    <message>
        <source>The file "%1" was replaced by another file since it was opened. Replace it with this window's schedule?</source>
        <translation>ファイル「%1」は、開いた後に別のファイルに置き換えられました。このウインドウのスケジュールで置き換えますか？</translation>
    </message>
    <message>
        <source>The file "%1" is open in another window. Close it there before saving over it.</source>
        <translation>ファイル "%1" は別のウインドウで開かれています。上書き保存する前に、そのウインドウで閉じてください。</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Read Manual</source>
        <translation>マニュアルを開く</translation>
    </message>
    <message>
        <source>Would you like the manual to open in a web browser?</source>
        <translation>マニュアルを Web ブラウザーで開きますか？</translation>
    </message>
    <message>
        <source>Confirm Update</source>
        <translation>更新の確認</translation>
    </message>
    <message>
        <source>The schedule file contains holiday settings that differ from the scheduler.
Would you like to update them before closing?</source>
        <translation>スケジュールファイルにはスケジューラーと異なる祝日設定が含まれています。
閉じる前に更新しますか？</translation>
    </message>
    <message>
        <source>The current schedule has unsaved changes.
Do you want to save before closing this window?</source>
        <translation>現在のスケジュールには保存されていない変更があります。
このウインドウを閉じる前に保存しますか？</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Add &amp;Timed Schedule...</source>
        <translation>時刻スケジュールの追加(&amp;T)...</translation>
    </message>
    <message>
        <source>Add Tri&amp;gger...</source>
        <translation>実行項目の追加(&amp;G)...</translation>
    </message>
    <message>
        <source>&amp;New Schedule File...</source>
        <translation>新規スケジュールファイル(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>Open in New &amp;Window...</source>
        <translation>新規ウインドウで開く(&amp;W)...</translation>
    </message>
    <message>
        <source>Open &amp;Default Schedule</source>
        <translation>既定のスケジュールを開く(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>別名で保存(&amp;A)...</translation>
    </message>
    <message>
        <source>S&amp;how File Path...</source>
        <translation>ファイルパスの表示(&amp;H)...</translation>
    </message>
    <message>
        <source>Ch&amp;eck Stored Schedule...</source>
        <translation>保存されたスケジュールの確認(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Run Orvalume</source>
        <translation>Orvalumeを起動(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>&amp;Edit Selected Item...</source>
        <translation>選択された項目の編集(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Paste &amp;As Is</source>
        <translation>そのまま貼り付け(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>全て選択(&amp;S)</translation>
    </message>
    <message>
        <source>Dese&amp;lect All</source>
        <translation>全選択を解除(&amp;l)</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>検索(&amp;F)...</translation>
    </message>
    <message>
        <source>Delete Sc&amp;hedule</source>
        <translation>スケジュールの削除(&amp;H)</translation>
    </message>
    <message>
        <source>Delete &amp;All Schedules...</source>
        <translation>全てのスケジュールを削除(&amp;A)...</translation>
    </message>
    <message>
        <source>Delete &amp;Date Schedules...</source>
        <translation>日付のスケジュールを削除(&amp;D)...</translation>
    </message>
    <message>
        <source>Delete &amp;Holiday Schedules...</source>
        <translation>祝日のスケジュールを削除(&amp;H)...</translation>
    </message>
    <message>
        <source>Delete Day of &amp;Week Schedules...</source>
        <translation>曜日のスケジュールを削除(&amp;W)...</translation>
    </message>
    <message>
        <source>Delete De&amp;fault Schedules...</source>
        <translation>既定のスケジュールを削除(&amp;F)...</translation>
    </message>
    <message>
        <source>Setti&amp;ngs...</source>
        <translation>設定(&amp;N)...</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>D&amp;ate Specific</source>
        <translation>日付指定(&amp;A)</translation>
    </message>
    <message>
        <source>H&amp;oliday</source>
        <translation>祝日(&amp;H)</translation>
    </message>
    <message>
        <source>Day of Wee&amp;k</source>
        <translation>曜日(&amp;K)</translation>
    </message>
    <message>
        <source>Defa&amp;ult</source>
        <translation>既定(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Day</source>
        <translation>日(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Week</source>
        <translation>週(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Previous in Main View</source>
        <translation>メインビューを前へ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next in Main View</source>
        <translation>メインビューを次へ(&amp;N)</translation>
    </message>
    <message>
        <source>Go to &amp;Start of Main View</source>
        <translation>メインビューを先頭へ(&amp;S)</translation>
    </message>
    <message>
        <source>Go to &amp;End of Main View</source>
        <translation>メインビューを最後尾へ(&amp;E)</translation>
    </message>
    <message>
        <source>P&amp;revious in Month View</source>
        <translation>月間ビューを前へ(&amp;R)</translation>
    </message>
    <message>
        <source>N&amp;ext in Month View</source>
        <translation>月間ビューを次へ(&amp;E)</translation>
    </message>
    <message>
        <source>Go to S&amp;tart of Month View</source>
        <translation>月間ビューを先頭へ(&amp;T)</translation>
    </message>
    <message>
        <source>Go to En&amp;d of Month View</source>
        <translation>月間ビューを最後尾へ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Main View</source>
        <translation>メインビュー(&amp;M)</translation>
    </message>
    <message>
        <source>Mo&amp;nth View</source>
        <translation>月間ビュー(&amp;N)</translation>
    </message>
    <message>
        <source>Show Effect&amp;ive Schedule for This Date</source>
        <translation>この日付の有効なスケジュールを表示(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Return to Original Schedule View</source>
        <translation>元のスケジュールビューへ戻る(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Go to Selected Date</source>
        <translation>選択された日付へ(&amp;G)</translation>
    </message>
    <message>
        <source>Go to &amp;Today</source>
        <translation>今日へ(&amp;T)</translation>
    </message>
    <message>
        <source>Go to Dat&amp;e...</source>
        <translation>日付へ(&amp;E)...</translation>
    </message>
    <message>
        <source>Go to Se&amp;lected Time</source>
        <translation>選択された時刻へ(&amp;L)</translation>
    </message>
    <message>
        <source>Go to &amp;Current Time</source>
        <translation>現在時刻へ(&amp;C)</translation>
    </message>
    <message>
        <source>Horizontal &amp;Flick Enabled</source>
        <translation>水平方向のフリックを有効化(&amp;F)</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>最小化(&amp;M)</translation>
    </message>
    <message>
        <source>Enter &amp;Full Screen</source>
        <translation>全画面表示(&amp;F)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>&amp;Read Manual...</source>
        <translation>マニュアルを開く(&amp;R)...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>このアプリについて(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>KvSpinnerView</name>
    <message>
        <source>Version: %1</source>
        <translation>バージョン: %1</translation>
    </message>
    <message>
        <source>Starting...</source>
        <translation>起動しています...</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>読み込んでいます...</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>準備ができました。</translation>
    </message>
</context>
<context>
    <name>KvStartup</name>
    <message>
        <source>Orvalume Scheduler is already running, but the files could not be handed to it.</source>
        <translation>Orvalume Scheduler は既に実行されていますが、ファイルを渡せませんでした。</translation>
    </message>
</context>
<context>
    <name>Main</name>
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
        <source>Schedule File</source>
        <translation>スケジュールファイル</translation>
    </message>
    <message>
        <source>Orvalume Scheduler</source>
        <translation>Orvalume Scheduler</translation>
    </message>
</context>
</TS>
