<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
  <context>
    <name>KvCalendarManager</name>
    <message>
      <source>Loading...</source>
      <translation>読み込んでいます...</translation>
    </message>
    <message>
      <source>Opening schedule...</source>
      <translation>スケジュールを開いています...</translation>
    </message>
    <message>
      <source>Unable to open the schedule file.</source>
      <translation>スケジュールファイルを開けません。</translation>
    </message>
    <message>
      <source>The file is not a schedule file.
%1</source>
      <translation>このファイルはスケジュールファイルではありません。
%1</translation>
    </message>
    <message>
      <source>Changing start day of the week...</source>
      <translation>週の開始曜日を変更しています...</translation>
    </message>
    <message>
      <source>Today</source>
      <translation>今日</translation>
    </message>
    <message>
      <source>Day</source>
      <translation>日</translation>
    </message>
    <message>
      <source>Week</source>
      <translation>週</translation>
    </message>
    <message>
      <source>Month</source>
      <translation>月</translation>
    </message>
    <message>
      <source>Year</source>
      <translation>年</translation>
    </message>
    <message>
      <source>MMMM yyyy</source>
      <translation>yyyy年 M月</translation>
    </message>
    <message>
      <source>Choose the Data Folder</source>
      <translation>データフォルダの選択</translation>
    </message>
    <message>
      <source>Select Data Folder</source>
      <translation>データフォルダを選択</translation>
    </message>
    <message>
      <source>The specified path does not exist.</source>
      <translation>指定されたパスは存在しません。</translation>
    </message>
    <message>
      <source>The specified path is not supported.</source>
      <translation>指定されたパスはサポートされていません。</translation>
    </message>
    <message>
      <source>An error occurred while opening the specified path.</source>
      <translation>指定されたパスを開く際にエラーが発生しました。</translation>
    </message>
    <message>
      <source>all schedules</source>
      <translation>すべてのスケジュール</translation>
    </message>
    <message>
      <source>date</source>
      <translation>日付</translation>
    </message>
    <message>
      <source>holiday</source>
      <translation>祝日</translation>
    </message>
    <message>
      <source>day of week</source>
      <translation>曜日</translation>
    </message>
    <message>
      <source>user defined</source>
      <translation>ユーザー定義</translation>
    </message>
    <message>
      <source>default</source>
      <translation>既定</translation>
    </message>
    <message>
      <source>schedule of %1</source>
      <translation>%1のスケジュール</translation>
    </message>
    <message>
      <source>schedules of %1</source>
      <translation>%1のスケジュール</translation>
    </message>
    <message>
      <source>Confirm Deletion</source>
      <translation>削除の確認</translation>
    </message>
    <message>
      <source>The %1 will be deleted.&lt;br&gt;This action &lt;strong&gt;cannot be undone&lt;/strong&gt;.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
      <translation>%1を削除します。&lt;br&gt;この操作は&lt;strong&gt;元に戻せません&lt;/strong&gt;。&lt;br&gt;&lt;br&gt;続行しますか？</translation>
    </message>
    <message>
      <source>Deleting %1...</source>
      <translation>%1を削除しています...</translation>
    </message>
    <message>
      <source>Holiday Retrieval Failed</source>
      <translation>祝日の取得に失敗しました</translation>
    </message>
    <message>
      <source>Holiday retrieval via the internet has failed.

You can still import holidays from a local file or add them manually.
To disable automatic holiday retrieval, please use the settings.</source>
      <translation>インターネットからの祝日の取得に失敗しました。

ローカルファイルからのインポートや手動での追加は引き続き行えます。
祝日の自動取得を無効にするには、設定を使用してください。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: the folder &quot;%2&quot; does not exist.</source>
      <translation>「%1」には何も保存されていません。フォルダ「%2」が存在しません。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: you have no permission to open the folder &quot;%2&quot;.</source>
      <translation>「%1」には何も保存されていません。フォルダ「%2」を開く権限がありません。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: you have no permission to open this file.</source>
      <translation>「%1」には何も保存されていません。このファイルを開く権限がありません。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: the file is read-only.</source>
      <translation>「%1」には何も保存されていません。ファイルは読み取り専用です。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: the folder &quot;%2&quot; is read-only.</source>
      <translation>「%1」には何も保存されていません。フォルダ「%2」は読み取り専用です。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;: the disk or the file system of the folder &quot;%2&quot; is full.</source>
      <translation>「%1」には何も保存されていません。ディスクまたはフォルダ「%2」のファイルシステムがいっぱいです。</translation>
    </message>
    <message>
      <source>Nothing was saved to &quot;%1&quot;.
%2</source>
      <translation>「%1」には何も保存されていません。
%2</translation>
    </message>
  </context>
  <context>
    <name>KvCalendarModel</name>
    <message>
      <source>Unable to read the schedule file being replaced.
%1</source>
      <translation>置き換え元のスケジュールファイルを読み込めません。
%1</translation>
    </message>
    <message>
      <source>An error occurred while copying the schedules the window does not show.
%1</source>
      <translation>ウインドウに表示されていないスケジュールのコピー中にエラーが発生しました。
%1</translation>
    </message>
  </context>
</TS>
