// The Japanese translation is complete: lupdate runs over the sources into copies of the translation
// files, and every message of the checked contexts must have a finished, non-empty translation (in the
// application files or in a fragment of resources/translations/ja).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {
struct Message {
    QString context;
    QString source;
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
            current = Message { context, QString(), false };
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            current.finished = type.isEmpty() && !text.isEmpty();
            current.gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            messages.append(current);
        }
    }
    return messages;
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
