#include "platform/rtf/Insert.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"
#include "support/Pictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <random>

// Results, templates and opened files come from anywhere, so the reader and rtf::insert take any
// text. This test mutates good RTF at random for a while and asks that each input is read and
// inserted without a crash or a hang, and that what was read writes out and reads back as the
// same text.
//
//   IMAGING_FUZZ_SECONDS  how long the loop runs (2 by default; 600 for a long run)
//   IMAGING_FUZZ_SEED     the first seed (1 by default, so a run in CI is the same each time)
//
// The input being tried is written to the build folder as rtf-fuzz-input.rtf before it is read,
// so after a crash or a hang it is there to look at.

namespace {

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

const char *const Tokens[] = {
    "{", "}", "{{{{{{{{", "}}}}}}}}", "\\", "\\\\", "\\'", "\\'8", "\\'zz", "\\'80", "\\u", "\\u-1?", "\\u65535?",
    "\\u99999999999?", "\\uc0", "\\uc9999", "\\par", "\\line", "\\tab", "\\cell", "\\row", "\\intbl", "\\trowd",
    "\\cellx", "\\cellx-99999", "\\cellx2147483647", "\\cellx99999999999", "\\trleft-108", "\\trgaph999999",
    "\\pict", "\\pngblip", "\\jpegblip", "\\dibitmap0", "\\wmetafile8", "\\picw0", "\\pich-5", "\\picwgoal99999999",
    "\\picscalex0", "\\picscaley99999", "\\bin5 ", "\\bin99999999 ", "\\fonttbl", "\\f999999", "\\colortbl",
    "\\red999", "\\cf-1", "\\cf99999", "\\fs0", "\\fs-20", "\\fs999999", "\\up99999", "\\dn-9", "\\pard", "\\plain",
    "\\pntext", "\\*\\pn", "\\pnlvlblt", "\\pnlvlbody", "\\pndec", "\\li-99999", "\\fi999999", "\\qc", "\\b0",
    "\\*", "\\*\\unknown", "\\objdata", "\\rtf1", "0123456789abcdef", "\r\n", "\t", " ", ";", "?",
};

const char *const SeedHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1 Tahoma;}}"
                               "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\n";

QString seed()
{
    const QString hex = QString::fromLatin1(pictures::png(3, 2, Qt::blue).toHex());
    return QString::fromLatin1(SeedHeader)
        + QStringLiteral("\\pard\\qc\\f1\\fs24\\b CHEST\\b0\\par\\pard\\f0\\fs20 Liver {\\cf1 red} m{\\up6 2} \\u8364? \\'e9\\par"
                         "{\\pntext\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226?}}item\\par"
                         "\\trowd\\trqc\\trgaph108\\trleft36\\cellx1036\\cellx2036\\pard\\intbl a\\cell b\\cell\\row"
                         "\\pard{\\pict\\pngblip\\picw3\\pich2\\picwgoal45\\pichgoal30 %1}\\par}")
              .arg(hex);
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : random(seed) {}

    QString mutate(QString text)
    {
        for (int round = 1 + pick(4); round > 0; --round) {
            const qsizetype at = pick(int(text.size()) + 1);
            const qsizetype span = std::min<qsizetype>(text.size() - at, 1 + pick(60));
            switch (pick(6)) {
            case 0:
                if (at < text.size())
                    text[at] = QChar(char16_t(pick(2) ? 32 + pick(95) : pick(0x3000)));
                break;
            case 1:
                text.insert(at, QString::fromLatin1(Tokens[pick(int(std::size(Tokens)))]));
                break;
            case 2:
                text.remove(at, span);
                break;
            case 3:  // a piece repeated, which nests or lengthens what it holds
                text.insert(at, text.mid(at, span).repeated(1 + pick(pick(8) == 0 ? 2000 : 10)));
                break;
            case 4:
                text.insert(at, QString::fromLatin1(Tokens[pick(int(std::size(Tokens)))]).repeated(1 + pick(3000)));
                break;
            default:
                text.truncate(at);
                break;
            }
        }
        return text;
    }

    int pick(int below) { return below <= 0 ? 0 : int(random() % unsigned(below)); }

private:
    std::mt19937 random;
};

void keep(const QString &input)
{
    QFile file(QStringLiteral(TEST_BINARY_DIR "/rtf-fuzz-input.rtf"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(input.toUtf8());
}

} // namespace

TEST(RtfReaderFuzz, AnyTextIsReadAndInsertedWithoutACrashOrAHang)
{
    const int seconds = envNumber("IMAGING_FUZZ_SECONDS", 2);
    const unsigned firstSeed = unsigned(envNumber("IMAGING_FUZZ_SEED", 1));
    const bool keepInputs = qEnvironmentVariableIsSet("IMAGING_FUZZ_SECONDS");
    QElapsedTimer timer;
    timer.start();
    const QString good = seed();
    int runs = 0;
    for (unsigned s = firstSeed; timer.elapsed() < seconds * 1000; ++s, ++runs) {
        Mutator mutator(s);
        QString input = good;
        for (int generation = mutator.pick(4); generation >= 0; --generation)
            input = mutator.mutate(input);
        if (keepInputs)
            keep(input);

        QTextDocument document;
        rtf::read(input, document);
        const QString written = rtf::write(document);
        QTextDocument again;
        rtf::read(written, again);
        // After one trip what was read is stable: the same text comes back (control characters
        // are dropped by the first trip, and the reader's 22-inch limit may cut a table that the
        // first read let through as a sum of widths).
        QTextDocument third;
        rtf::read(rtf::write(again), third);
        if (rtf::plainText(third) != rtf::plainText(again)) {
            keep(input);
            FAIL() << "seed " << s << ": what was read does not read back as the same text; the input is in "
                   << TEST_BINARY_DIR << "/rtf-fuzz-input.rtf\nfirst:\n" << rtf::write(again).toStdString() << "\nsecond:\n"
                   << rtf::write(third).toStdString();
        }

        QTextDocument target;
        rtf::read(good, target);
        QTextCursor cursor(&target);
        const rtf::PlainText plain(target);
        cursor.setPosition(plain.position(mutator.pick(int(plain.text().size()) + 1)));
        cursor.setPosition(plain.position(mutator.pick(int(plain.text().size()) + 1)), QTextCursor::KeepAnchor);
        rtf::insert(cursor, input);
        rtf::write(target);
    }
    RecordProperty("runs", runs);
    EXPECT_GT(runs, 0);
}
