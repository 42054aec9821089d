<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
  <context>
    <name>KvExecutableInfo</name>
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
      <source>Undefined</source>
      <translation>未定義</translation>
    </message>
    <message>
      <source>Triggered by Orvalume</source>
      <translation>Orvalumeによる実行</translation>
    </message>
    <message>
      <source>Shuts down the computer completely</source>
      <translation>コンピュータをシャットダウンします</translation>
    </message>
    <message>
      <source>Restarts the computer completely</source>
      <translation>コンピュータを再起動します</translation>
    </message>
    <message>
      <source>Saves your session to disk and powers off the computer</source>
      <translation>セッションを保存後コンピュータの電源を切ります</translation>
    </message>
    <message>
      <source>Put the computer to sleep</source>
      <translation>コンピュータをスリープします</translation>
    </message>
  </context>
  <context>
    <name>KvTriggerEditorManager</name>
    <message>
      <source>Select All</source>
      <translation>全てを選択</translation>
    </message>
    <message>
      <source>Deselect All</source>
      <translation>全選択を解除</translation>
    </message>
    <message>
      <source>Edit...</source>
      <translation>編集...</translation>
    </message>
    <message>
      <source>Add</source>
      <translation>追加</translation>
    </message>
    <message>
      <source>Delete</source>
      <translation>削除</translation>
    </message>
    <message>
      <source>Move Up</source>
      <translation>上へ移動</translation>
    </message>
    <message>
      <source>Move Down</source>
      <translation>下へ移動</translation>
    </message>
    <message>
      <source>Move To Top</source>
      <translation>最上部へ移動</translation>
    </message>
    <message>
      <source>Move To Bottom</source>
      <translation>最下部へ移動</translation>
    </message>
  </context>
  <context>
    <name>KvSearcher</name>
    <message>
      <source>- None -</source>
      <translation>- なし -</translation>
    </message>
    <message>
      <source>Holiday</source>
      <translation>祝日</translation>
    </message>
    <message>
      <source>Default</source>
      <translation>デフォルト</translation>
    </message>
    <message>
      <source>Unknown</source>
      <translation>不明</translation>
    </message>
    <message>
      <source>All Day Schedule</source>
      <translation>終日スケジュール</translation>
    </message>
    <message>
      <source>All Day</source>
      <translation>終日</translation>
    </message>
    <message>
      <source>Timed Schedule</source>
      <translation>時間指定スケジュール</translation>
    </message>
    <message>
      <source>Trigger</source>
      <translation>実行項目</translation>
    </message>
    <message>
      <source>Name</source>
      <translation>名前</translation>
    </message>
    <message>
      <source>Trigger Type</source>
      <translation>実行項目の種類</translation>
    </message>
    <message>
      <source>Data Folder</source>
      <translation>データフォルダ</translation>
    </message>
    <message>
      <source>End of results.</source>
      <translation>検索結果の最後です。</translation>
    </message>
    <message>
      <source>Top of results.</source>
      <translation>検索結果の先頭です。</translation>
    </message>
    <message>
      <source>The item has been removed.</source>
      <translation>この項目は削除されました。</translation>
    </message>
  </context>
  <context>
    <name>KvCalendarManager</name>
    <message>
      <source>An Error Occurred</source>
      <translation>エラーが発生しました</translation>
    </message>
    <message>
      <source>The specified file does not exist.</source>
      <translation>指定されたファイルが存在しません。</translation>
    </message>
    <message>
      <source>The specified file is not executable.</source>
      <translation>指定されたファイルは実行できません。</translation>
    </message>
    <message>
      <source>The specified working folder does not exist.</source>
      <translation>指定された作業フォルダが存在しません。</translation>
    </message>
    <message>
      <source>The path specified as the working folder is not a folder.</source>
      <translation>作業フォルダとして指定されたパスはフォルダではありません。</translation>
    </message>
    <message>
      <source>Before You Proceed</source>
      <translation>実行する前に</translation>
    </message>
    <message>
      <source>Changes will be saved before execution.
Do you want to continue?</source>
      <translation>実行する前に変更が保存されます。
続行しますか?</translation>
    </message>
    <message>
      <source>The specified file could not be launched.</source>
      <translation>指定されたファイルを起動できませんでした。</translation>
    </message>
    <message>
      <source>Orvalume has been running.</source>
      <translation>Orvalume は既に実行中です。</translation>
    </message>
    <message>
      <source>Orvalume startup failure</source>
      <translation>Orvalume の起動に失敗しました</translation>
    </message>
    <message>
      <source>Could not find Orvalume. Make sure Orvalume is installed.</source>
      <translation>Orvalume が見つかりませんでした。Orvalume がインストールされていることを確認してください。</translation>
    </message>
    <message>
      <source>Could not start Orvalume.</source>
      <translation>Orvalume を起動できませんでした。</translation>
    </message>
    <message>
      <source>Search Current View</source>
      <translation>表示中のビューの検索</translation>
    </message>
    <message>
      <source>Check Stored Schedule</source>
      <translation>保存されたスケジュールを確認</translation>
    </message>
  </context>
</TS>
