// The Japanese translation is complete: lupdate runs over the sources into copies of the translation
// files, and every message of the checked contexts must have a finished, non-empty translation (in the
// application files or in a fragment of resources/translations/ja). Each message is held by one file
// only, a command keeps one Japanese name wherever it is shown, and a word one spelling.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <tuple>

namespace {
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
    bool gone = false; // no longer in the sources
};

QList<Message> readMessages(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            current = Message { context, QString(), QString(), QString(), false };
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            current.comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            current.translation = text;
            current.finished = type.isEmpty() && !text.isEmpty();
            current.gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            messages.append(current);
        }
    }
    return messages;
}

// The application's translation files and every fragment, as lrelease reads them into the program.
QStringList translationFiles()
{
    const QDir translations(QDir(QStringLiteral(KV_SOURCE_DIR)).filePath(QStringLiteral("resources/translations")));
    QStringList files { translations.filePath(QStringLiteral("app_ja.ts")),
        translations.filePath(QStringLiteral("OrvalumeScd_ja.ts")) };
    for (const QFileInfo& fragment :
        QDir(translations.filePath(QStringLiteral("ja"))).entryInfoList({ "*.ts" }, QDir::Files, QDir::Name))
        files << fragment.absoluteFilePath();
    return files;
}
} // namespace

class TestKvTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyMessageIsTranslated_data()
    {
        QTest::addColumn<QString>("tsFile");
        QTest::addColumn<QStringList>("sourceDirs");
        // Every message of every folder, whichever file or fragment holds its translation: a class
        // whose texts no translation file knows yet fails here too.
        QTest::newRow("shell") << "OrvalumeScd_ja.ts" << QStringList { "app", "qml/Main" };
        QTest::newRow("libraries") << "app_ja.ts"
                                   << QStringList { "storage", "holiday", "schedule", "control", "settings", "player" };
    }

    // lrelease keeps one of two messages of the same context, source and comment and drops the other:
    // which translation shows would depend on the order of the files.
    void eachMessageLivesInOneFile()
    {
        QHash<QString, QStringList> filesByMessage;
        const QStringList files = translationFiles();
        QVERIFY(files.size() > 2);
        for (const QString& file : files) {
            const QList<Message> messages = readMessages(file);
            QVERIFY2(!messages.isEmpty(), qPrintable(file));
            for (const Message& message : messages)
                filesByMessage[message.context + QStringLiteral(": ") + message.source + QStringLiteral(" (")
                    + message.comment + QLatin1Char(')')]
                    << QFileInfo(file).fileName();
        }
        QStringList twice;
        for (auto it = filesByMessage.cbegin(); it != filesByMessage.cend(); ++it) {
            if (it.value().size() > 1)
                twice << it.key() + QStringLiteral(" in ") + it.value().join(QStringLiteral(", "));
        }
        twice.sort();
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    }

    // The same command or trigger type reads the same in the trigger list, its editor, the trigger
    // presets and the search results.
    void commandsKeepOneJapaneseName_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("japanese");
        const QList<std::tuple<const char*, const char*, QString>> rows {
            { "KvTriggerEditorManager", "Select All", QStringLiteral("全てを選択") },
            { "KvTriggerEditorManager", "Deselect All", QStringLiteral("全選択を解除") },
            { "KvTriggerEditorManager", "Move To Top", QStringLiteral("最上部へ移動") },
            { "KvTriggerEditorManager", "Move To Bottom", QStringLiteral("最下部へ移動") },
            { "KvExecutableInfo", "Custom Trigger", QStringLiteral("カスタム実行項目") },
            { "KvTriggerInfoEditor", "Custom Trigger", QStringLiteral("カスタム実行項目") },
            { "KvExecutableInfo", "Sleep", QStringLiteral("スリープ") },
            { "KvTriggerInfoEditor", "Sleep", QStringLiteral("スリープ") },
            { "KvExecutableInfo", "Triggered by Orvalume", QStringLiteral("Orvalumeによる実行") },
            { "KvExecutableInfo", "Put the computer to sleep", QStringLiteral("コンピュータをスリープします") },
            { "KvFindDialog", "Trigger", QStringLiteral("実行項目") },
            { "KvSearcher", "Trigger", QStringLiteral("実行項目") },
            { "KvTriggerInfoEditor", "Trigger Type", QStringLiteral("実行項目の種類") },
            { "KvSearcher", "Trigger Type", QStringLiteral("実行項目の種類") },
            { "KorvantaControl::KvUtils", "The path specified is not a directory.",
                QStringLiteral("指定されたパスはディレクトリではありません。") },
        };
        for (const auto& [context, source, japanese] : rows)
            QTest::addRow("%s: %s", context, source) << QString::fromLatin1(context) << QString::fromLatin1(source)
                                                     << japanese;
    }

    void commandsKeepOneJapaneseName()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, japanese);
        QStringList found;
        for (const QString& file : translationFiles()) {
            for (const Message& message : readMessages(file)) {
                if (message.context == context && message.source == source)
                    found << message.translation;
            }
        }
        QCOMPARE(found, QStringList { japanese });
    }

    // A word the interface spells one way is spelt that way in every message: "フォルダ" in the data
    // folder's label and in the save-failure messages alike.
    void wordsKeepOneJapaneseSpelling_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("otherSpelling");
        QTest::newRow("folder") << QStringLiteral("フォルダ") << QStringLiteral("フォルダー");
    }

    void wordsKeepOneJapaneseSpelling()
    {
        QFETCH(QString, spelling);
        QFETCH(QString, otherSpelling);
        int uses = 0;
        QStringList other;
        for (const QString& file : translationFiles()) {
            for (const Message& message : readMessages(file)) {
                if (message.gone)
                    continue;
                if (message.translation.contains(otherSpelling))
                    other << QFileInfo(file).fileName() + QStringLiteral(": ") + message.translation;
                else if (message.translation.contains(spelling))
                    ++uses;
            }
        }
        QVERIFY2(other.isEmpty(), qPrintable(other.join(QLatin1Char('\n'))));
        QVERIFY(uses > 0); // the word is there to be spelt
    }

    void everyMessageIsTranslated()
    {
        QFETCH(QString, tsFile);
        QFETCH(QStringList, sourceDirs);
        const QDir source(QStringLiteral(KV_SOURCE_DIR));
        const QString translations = source.filePath(QStringLiteral("resources/translations"));

        // Finished translations anywhere in the program's translation files count.
        QSet<QPair<QString, QString>> translated;
        QStringList files { QDir(translations).filePath(QStringLiteral("app_ja.ts")),
            QDir(translations).filePath(QStringLiteral("OrvalumeScd_ja.ts")) };
        for (const QFileInfo& fragment : QDir(translations + QStringLiteral("/ja")).entryInfoList({ "*.ts" }, QDir::Files))
            files << fragment.absoluteFilePath();
        for (const QString& file : files)
            for (const Message& message : readMessages(file)) {
                if (message.finished)
                    translated.insert({ message.context, message.source });
            }

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(tsFile);
        QVERIFY(QFile::copy(QDir(translations).filePath(tsFile), copy));
        QProcess lupdate;
        lupdate.setWorkingDirectory(source.absolutePath());
        lupdate.start(QStringLiteral(KV_LUPDATE), QStringList { "-silent", "-locations", "none" } + sourceDirs
                + QStringList { "-ts", copy });
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);

        QStringList untranslated;
        for (const Message& message : readMessages(copy)) {
            if (!message.gone && !message.finished && !translated.contains({ message.context, message.source }))
                untranslated << message.context + QStringLiteral(": ") + message.source;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestKvTranslations)
#include "tst_kvtranslations.moc"
