// The player-control message texts: parsing with its delimiters and escapes, the reply format, the
// value encodings, the answer to every command word, and the counted frame.
#include "tvkipccommand.h"
#include "tvkipcserver.h"

#include <QSignalSpy>
#include <QTest>

using namespace Tavik;

// Table-driven checks of the message layer without a socket. Texts go through the parser and the
// formatter, requests go straight into a server object that is not started, and frames go through
// the encoder and the incremental reader. Most cases come in pairs: a slot ending in _data fills
// rows, and the slot of the same name runs once for each row. In the command cases lambdas on the
// server's signals stand in for the player, so a row can check both the reply and what the request
// raised.
class TestTvkIpcCommand : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a raw text and the three fields expected from it. The literals are C++
    // strings, so two backslashes in the source are one in the text.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("value");
        QTest::newRow("request") << "(ENE879533518)[SET_NAME]Lobby screen" << "ENE879533518" << "SET_NAME"
                                 << "Lobby screen";
        // Without a closing parenthesis the code is not found either: all three fields stay empty.
        // The next row shows that a lone closing parenthesis is enough for START to be read, with
        // an empty id.
        QTest::newRow("no parenthesised part") << "[START]" << "" << "" << "";
        QTest::newRow("closing parenthesis first") << ")[START]" << "" << "START" << "";
        QTest::newRow("blank between the parts") << "(x) [STOP]" << "x" << "STOP" << "";
        QTest::newRow("brackets in the argument") << "(x)[SET_NAME]A (b) [c]" << "x" << "SET_NAME" << "A (b) [c]";
        // The backslash makes the parenthesis part of the id and is itself dropped: (a\)b) gives
        // a)b. An opening parenthesis without a backslash is left out, as the next row shows.
        QTest::newRow("escaped closing parenthesis") << "(a\\)b)[X]" << "a)b" << "X" << "";
        QTest::newRow("unescaped opening parenthesis") << "((ab)[X]" << "ab" << "X" << "";
        QTest::newRow("brackets inside the id") << "(a[b]c)[X]" << "a[b]c" << "X" << "";
        // Inside the code parentheses are kept while a second opening bracket is dropped, so
        // a(b)[c gives a(b)c.
        QTest::newRow("parentheses inside the code") << "(i)[a(b)[c]v" << "i" << "a(b)c" << "v";
        // Escapes hold in the argument too. A sender has to double each backslash of a Windows
        // path, or C:\data arrives as C:data.
        QTest::newRow("single backslash in the argument") << "(i)[SET_DATADIR]C:\\data" << "i" << "SET_DATADIR"
                                                          << "C:data";
        QTest::newRow("doubled backslash") << "(i)[SET_DATADIR]C:\\\\data" << "i" << "SET_DATADIR" << "C:\\data";
        // A backslash with nothing after it escapes nothing and disappears.
        QTest::newRow("backslash at the end") << "(i)[X]v\\" << "i" << "X" << "v";
        QTest::newRow("empty text") << "" << "" << "" << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        const TvkIpcMessage message = TvkIpcCommand::parse(text);
        // QTEST compares with the named column of the current row, so the names here must match
        // those added in parse_data().
        QTEST(message.id, "id");
        QTEST(message.code, "code");
        QTEST(message.value, "value");
    }

    // format() adds no escapes, so it is not the inverse of parse(): a reply holding C:\a would
    // lose its backslash if it were put through parse().
    void formatCopiesFieldsUnchanged()
    {
        QCOMPARE(TvkIpcCommand::format({ QStringLiteral("ENE879533518"), QStringLiteral("RES_NAME"),
                     QStringLiteral("ACT") }),
            QStringLiteral("(ENE879533518)[RES_NAME]ACT"));
        // Place markers inside the fields must survive. Filling a pattern with one arg() call
        // after another would replace the %2 of the id with the code.
        QCOMPARE(TvkIpcCommand::format({ QStringLiteral("%2"), QStringLiteral("RET_DATADIR"),
                     QStringLiteral("C:\\a (1) %1") }),
            QStringLiteral("(%2)[RET_DATADIR]C:\\a (1) %1"));
    }

    // A row is one request and its whole effect. In these rows a setter or an action is answered
    // with RES_ and ACT or REJ, a getter with RET_ and the value, and an unknown word with
    // UNDEFINED and REJ.
    void answers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("replyCode");
        QTest::addColumn<QString>("replyValue");
        QTest::addColumn<QString>("signal"); // what the request raised, with its argument; empty: nothing
        QTest::newRow("running") << "GET_RUNNING" << "" << "RET_RUNNING" << "true" << "";
        QTest::newRow("set name") << "SET_NAME" << "Lobby screen" << "RES_NAME" << "ACT" << "name:Lobby screen";
        QTest::newRow("set empty data folder") << "SET_DATADIR" << "" << "RES_DATADIR" << "ACT" << "dir:";
        // The position 0,0 is refused, although the size 0,0 further down is accepted. A negative
        // coordinate is fine, as the next row shows.
        QTest::newRow("pos 0,0") << "SET_POS" << "0,0" << "RES_POS" << "REJ" << "";
        QTest::newRow("pos 10,-5") << "SET_POS" << "10,-5" << "RES_POS" << "ACT" << "pos:10,-5";
        // Empty parts are skipped before the numbers are taken, so 1,,2 reads as 1,2. Numbers
        // after the second are ignored, but a single number is too few.
        QTest::newRow("pos 1,,2") << "SET_POS" << "1,,2" << "RES_POS" << "ACT" << "pos:1,2";
        QTest::newRow("pos 1,2,3") << "SET_POS" << "1,2,3" << "RES_POS" << "ACT" << "pos:1,2";
        QTest::newRow("pos 10") << "SET_POS" << "10" << "RES_POS" << "REJ" << "";
        QTest::newRow("pos letters") << "SET_POS" << "a,b" << "RES_POS" << "REJ" << "";
        // Zero is a valid width for a size and a negative one is not. A rectangle is stricter: a
        // width of 0 is refused.
        QTest::newRow("size 0,0") << "SET_SIZE" << "0,0" << "RES_SIZE" << "ACT" << "size:0,0";
        QTest::newRow("size -1,5") << "SET_SIZE" << "-1,5" << "RES_SIZE" << "REJ" << "";
        QTest::newRow("rect width 0") << "SET_RECT" << "0,0,0,10" << "RES_RECT" << "REJ" << "";
        QTest::newRow("rect") << "SET_RECT" << "10,20,300,200" << "RES_RECT" << "ACT" << "rect:10,20,300,200";
        QTest::newRow("window state 2") << "SET_WINDOWSTATE" << "2" << "RES_WINDOWSTATE" << "ACT" << "state:2";
        // The number is read as unsigned 32-bit and passed on as a signed int: 4294967295 has all
        // bits set and arrives as -1. The text -1 itself is refused.
        QTest::newRow("window state top bit") << "SET_WINDOWSTATE" << "4294967295" << "RES_WINDOWSTATE" << "ACT"
                                              << "state:-1";
        QTest::newRow("window state -1") << "SET_WINDOWSTATE" << "-1" << "RES_WINDOWSTATE" << "REJ" << "";
        QTest::newRow("window state letters") << "SET_WINDOWSTATE" << "max" << "RES_WINDOWSTATE" << "REJ" << "";
        QTest::newRow("window state empty") << "SET_WINDOWSTATE" << "" << "RES_WINDOWSTATE" << "REJ" << "";
        QTest::newRow("autostart TRUE") << "SET_AUTOSTART" << "TRUE" << "RES_AUTOSTART" << "ACT" << "auto:1";
        QTest::newRow("autostart 1") << "SET_AUTOSTART" << "1" << "RES_AUTOSTART" << "ACT" << "auto:1";
        // A switch value is not refused in these rows: TRUE in capitals and 1 mean on, while yes,
        // 2 and an empty argument mean off and still get ACT.
        QTest::newRow("autostart yes") << "SET_AUTOSTART" << "yes" << "RES_AUTOSTART" << "ACT" << "auto:0";
        QTest::newRow("autostart 2") << "SET_AUTOSTART" << "2" << "RES_AUTOSTART" << "ACT" << "auto:0";
        QTest::newRow("autostart empty") << "SET_AUTOSTART" << "" << "RES_AUTOSTART" << "ACT" << "auto:0";
        QTest::newRow("pinning") << "SET_WINDOWPINNING" << "true" << "RES_WINDOWPINNING" << "ACT" << "pin:1";
        // Unlike SET_POS, an unreadable point here is accepted and passed on as 0,0.
        QTest::newRow("move to screen unreadable") << "MOVE_TO_SCREEN" << "x" << "RES_MOVE_TO_SCREEN" << "ACT"
                                                   << "screen:0,0";
        QTest::newRow("quit") << "QUIT" << "" << "RES_QUIT" << "ACT" << "quit";
        QTest::newRow("reload") << "RELOAD" << "" << "RES_RELOAD" << "ACT" << "reload";
        // With no handler connected to the getter's signal the reply carries a default: zeros,
        // false or an empty text.
        QTest::newRow("rect nobody answers") << "GET_RECT" << "" << "RET_RECT" << "0,0,0,0" << "";
        QTest::newRow("status nobody answers") << "GET_PLAYINGSTATUS" << "" << "RET_PLAYINGSTATUS" << "0" << "";
        QTest::newRow("autostart nobody answers") << "GET_AUTOSTART" << "" << "RET_AUTOSTART" << "false" << "";
        QTest::newRow("name nobody answers") << "GET_NAME" << "" << "RET_NAME" << "" << "";
        QTest::newRow("data folder nobody answers") << "GET_DATADIR" << "" << "RET_DATADIR" << "" << "";
        // Command words are case-sensitive, and a word that can be set need not have a getter.
        QTest::newRow("lower-case word") << "start" << "" << "UNDEFINED" << "REJ" << "";
        QTest::newRow("window state getter") << "GET_WINDOWSTATE" << "" << "UNDEFINED" << "REJ" << "";
        QTest::newRow("empty code") << "" << "" << "UNDEFINED" << "REJ" << "";
    }

    void answers()
    {
        QFETCH(QString, code);
        QFETCH(QString, argument);
        QFETCH(QString, signal);
        // The server has no name and is not started, because processCommand() needs no connection.
        TvkIpcServer server(QString(), QStringLiteral("ENE879533518"));
        QStringList raised;
        // Each handler notes a prefix and the argument. The prefix keeps a signal with an empty
        // argument, noted as dir:, apart from no signal at all.
        auto note = [&raised](const QString& what) { raised << what; };
        auto pair = [](int a, int b) { return QStringLiteral("%1,%2").arg(a).arg(b); };
        connect(&server, &TvkIpcServer::reqSetName, this, [&](const QString& v) { note("name:" + v); });
        connect(&server, &TvkIpcServer::reqSetDataDir, this, [&](const QString& v) { note("dir:" + v); });
        connect(&server, &TvkIpcServer::reqSetPos, this, [&](QPoint p) { note("pos:" + pair(p.x(), p.y())); });
        connect(&server, &TvkIpcServer::reqMoveToScreen, this,
            [&](QPoint p) { note("screen:" + pair(p.x(), p.y())); });
        connect(&server, &TvkIpcServer::reqSetSize, this,
            [&](QSize s) { note("size:" + pair(s.width(), s.height())); });
        connect(&server, &TvkIpcServer::reqSetRect, this,
            [&](QRect r) { note("rect:" + TvkIpcCommand::fromRect(r)); });
        connect(&server, &TvkIpcServer::reqSetWindowState, this,
            [&](int s) { note("state:" + QString::number(s)); });
        connect(&server, &TvkIpcServer::reqSetAutoStart, this, [&](bool b) { note(QStringLiteral("auto:%1").arg(b)); });
        connect(&server, &TvkIpcServer::reqSetWindowPinning, this,
            [&](bool b) { note(QStringLiteral("pin:%1").arg(b)); });
        connect(&server, &TvkIpcServer::reqQuit, this, [&] { note("quit"); });
        connect(&server, &TvkIpcServer::reqReload, this, [&] { note("reload"); });

        // The id of the request plays no part in the answer: anyone goes in and the server's own
        // id comes back.
        const TvkIpcMessage reply = server.processCommand({ QStringLiteral("anyone"), code, argument });
        QCOMPARE(reply.id, QStringLiteral("ENE879533518"));
        QTEST(reply.code, "replyCode");
        QTEST(reply.value, "replyValue");
        // Comparing the whole list also catches a second signal or one of the wrong kind. The
        // handlers run on this thread as direct calls, so the list is complete once
        // processCommand() has returned.
        QCOMPARE(raised, signal.isEmpty() ? QStringList() : QStringList { signal });
    }

    void gettersReplyWhatTheHandlerWrites()
    {
        TvkIpcServer server(QString(), QStringLiteral("WID000000002"));
        // A getter signal hands out a pointer and the handler writes the answer through it. This
        // works because the direct connection runs the handler before the emit returns.
        connect(&server, &TvkIpcServer::reqGetPlayingStatus, this, [](int* s) { *s = -3; });
        // The reply gives width and height, not the far corner: this rectangle ends at 30,41 but
        // is sent as 1,2,30,40.
        connect(&server, &TvkIpcServer::reqGetRect, this, [](QRect* r) { *r = QRect(1, 2, 30, 40); });
        connect(&server, &TvkIpcServer::reqGetDataDir, this, [](QString* p) { *p = QStringLiteral("C:\\media"); });
        connect(&server, &TvkIpcServer::reqGetAutoStart, this, [](bool* b) { *b = true; });
        auto ask = [&server](const char* code) {
            return TvkIpcCommand::format(server.processCommand({ QString(), QString::fromLatin1(code), QString() }));
        };
        QCOMPARE(ask("GET_PLAYINGSTATUS"), QStringLiteral("(WID000000002)[RET_PLAYINGSTATUS]-3"));
        QCOMPARE(ask("GET_RECT"), QStringLiteral("(WID000000002)[RET_RECT]1,2,30,40"));
        // The path goes out with its single backslash, since replies are not escaped.
        QCOMPARE(ask("GET_DATADIR"), QStringLiteral("(WID000000002)[RET_DATADIR]C:\\media"));
        QCOMPARE(ask("GET_AUTOSTART"), QStringLiteral("(WID000000002)[RET_AUTOSTART]true"));
    }

    // A frame is an 8-byte count, a 4-byte text length and the text in UTF-8, with both numbers
    // big-endian. The count covers the length field and the text.
    void frames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("frame");
        const QByteArray request("(ENE879533518)[GET_NAME]");
        // The text has 24 bytes (0x18), so the count is 4 + 24 = 28 (0x1C).
        QTest::newRow("request of 24 characters")
            << QString::fromLatin1(request)
            << QByteArray::fromHex("000000000000001C00000018") + request;
        // A null text is marked by the length FFFFFFFF and an empty one by 0. Neither has text
        // bytes, so both counts are 4.
        QTest::newRow("null text") << QString() << QByteArray::fromHex("0000000000000004FFFFFFFF");
        QTest::newRow("empty text") << QStringLiteral("") << QByteArray::fromHex("000000000000000400000000");
        // The length counts bytes, not characters: 13 ASCII bytes and three characters of 3 bytes
        // each make 22 (0x16), and the count is 26 (0x1A).
        QTest::newRow("utf-8") << QStringLiteral("(i)[SET_NAME]\u30ed\u30d3\u30fc")
                               << QByteArray::fromHex("000000000000001a000000162869295b5345545f4e414d"
                                                      "455de383ade38393e383bc");
    }

    void frames()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, frame);
        // Hex keeps the bytes readable when the comparison fails.
        QCOMPARE(TvkIpcFrame::encode(text).toHex(), frame.toHex());
        TvkIpcFrame::Reader reader;
        QCOMPARE(reader.feed(frame), TvkIpcFrame::Reader::State::Complete);
        // QString treats null and empty as equal in a comparison, so the two rows are told apart
        // by the encoded bytes checked above.
        QCOMPARE(reader.text(), text.isNull() ? QString() : text);
        QVERIFY(reader.text().isEmpty() == text.isEmpty());
    }

    void framesArrivingInPiecesCompleteOnlyWithTheirLastByte()
    {
        const QByteArray frame = TvkIpcFrame::encode(QStringLiteral("(x)[GET_NAME]"));
        // The frame has 8 + 4 + 13 = 25 bytes, so the cuts 0 to 24 fall before, inside and between
        // the count, the length and the text. Cut 0 feeds an empty array first, which must leave
        // the reader waiting. A cut at 25 is left out because the first piece would then be
        // complete.
        for (int cut = 0; cut < frame.size(); ++cut) {
            TvkIpcFrame::Reader reader;
            QCOMPARE(reader.feed(frame.left(cut)), TvkIpcFrame::Reader::State::Incomplete);
            QCOMPARE(reader.feed(frame.mid(cut)), TvkIpcFrame::Reader::State::Complete);
            QCOMPARE(reader.text(), QStringLiteral("(x)[GET_NAME]"));
        }
    }

    void badFramesAreInvalid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Four text bytes need a count of 8. Here it says 32, and in the next row 5.
        QTest::newRow("count larger than the array") << QByteArray::fromHex("000000000000002000000004") + "abcd";
        QTest::newRow("count smaller than the array") << QByteArray::fromHex("000000000000000500000004") + "abcd";
        QTest::newRow("negative count") << QByteArray::fromHex("FFFFFFFFFFFFFFFF00000004") + "abcd";
        // Count and length agree, 1048577 + 4 = 1048581, so the size is the ground for refusal. No
        // text follows: the reader has to decide on the 12 header bytes.
        QTest::newRow("count over the cap") << QByteArray::fromHex("0000000000100005") + QByteArray::fromHex("00100001");
        // A null text has no bytes, so the one count that fits it is 4.
        QTest::newRow("null text with a longer count") << QByteArray::fromHex("0000000000000008FFFFFFFF");
        // The count 5 fits a text of one byte, so the frame ends after the a and the b is too
        // much.
        QTest::newRow("trailing bytes") << QByteArray::fromHex("000000000000000500000001") + "ab";
    }

    void badFramesAreInvalid()
    {
        QFETCH(QByteArray, bytes);
        TvkIpcFrame::Reader reader;
        QCOMPARE(reader.feed(bytes), TvkIpcFrame::Reader::State::Invalid);
        // Invalid is final: later bytes do not bring the reader back to waiting for a frame.
        QCOMPARE(reader.feed(QByteArray("more")), TvkIpcFrame::Reader::State::Invalid);
    }
};

// A QCoreApplication is enough, as QPoint, QSize and QRect belong to QtCore, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TestTvkIpcCommand)
#include "tst_tvkipccommand.moc"
