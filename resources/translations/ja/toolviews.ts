<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KvAboutView</name>
    <message>
        <source>Orvalume Scheduler</source>
        <translation>オルヴァリューム スケジューラ</translation>
    </message>
</context>
</TS>
