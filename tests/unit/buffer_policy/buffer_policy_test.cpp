// Which hidden screens keep their drawing buffers, over sequences of
// showings and hidings as navigation makes them (hide the old, show the new).
#include "bufferpolicy.h"

#include <QTest>

#include <string>
#include <vector>

using forms::BufferPolicy;

namespace {

// "h3" hides screen 3, "s3" shows it. Returns the drops of each showing in
// order, as "3,1;" per showing ("-;" when it drops nothing).
std::string run(BufferPolicy& p, const std::vector<std::string>& steps)
{
    // Holds one entry per showing. A hiding adds nothing, so whatever it makes due turns up in the
    // entry of the next showing.
    std::string drops;
    for (const std::string& step : steps) {
        // All that follows the letter is the number, so "s12" means screen 12. std::stoi throws on
        // a step that has no digits.
        const int screen = std::stoi(step.substr(1));
        // Only 'h' is tested; a step with another first letter counts as a showing.
        if (step[0] == 'h') {
            p.hidden(screen);
            continue;
        }
        const std::vector<int> dropped = p.shown(screen);
        if (dropped.empty())
            drops += "-";
        for (std::size_t i = 0; i < dropped.size(); ++i) {
            if (i)
                drops += ',';
            drops += std::to_string(dropped[i]);
        }
        drops += ";";
    }
    return drops;
}

}  // namespace

class BufferPolicyTest : public QObject {
    Q_OBJECT
private slots:
    // In each row the last screen shown stands under notKeeping, unless it is left out: keeps() is
    // about hidden screens, and the one on view is not hidden.
    void dropsTheBuffersOfScreensLeftLongAgo_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("drops");
        QTest::addColumn<QList<int>>("keeping");
        QTest::addColumn<QList<int>>("notKeeping");
        // As navigation does it: hide the screen left, then show the next.
        QTest::newRow("nothing kept: every hidden screen gives its buffer back")
            << 0 << QStringList{"s0", "h0", "s1", "h1", "s0"} << "-;0;1;" << QList<int>{} << QList<int>{0, 1};
        QTest::newRow("one kept: the way back comes back to its buffer")
            << 1 << QStringList{"s0", "h0", "s1", "h1", "s0"} << "-;-;-;" << QList<int>{1} << QList<int>{0};
        // Going back to 0 leaves only 1 hidden, within the limit. Hiding 0 again makes it the
        // newest, so showing 2 finds 1 and 0 hidden and drops 1, the older.
        QTest::newRow("one kept: out to a third screen")
            << 1 << QStringList{"s0", "h0", "s1", "h1", "s0", "h0", "s2"} << "-;-;-;1;" << QList<int>{0}
            << QList<int>{1, 2};
        QTest::newRow("two kept: the screen left longest ago goes first")
            << 2 << QStringList{"s0", "h0", "s1", "h1", "s2", "h2", "s3"} << "-;-;-;0;" << QList<int>{1, 2}
            << QList<int>{0, 3};
        QTest::newRow("two kept: a screen shown again is no longer counted as hidden")
            << 2 << QStringList{"s0", "h0", "s1", "h1", "s0", "h0", "s2"} << "-;-;-;-;" << QList<int>{0, 1}
            << QList<int>{2};
        QTest::newRow("every one kept")
            << 100 << QStringList{"s0", "h0", "s1", "h1", "s2", "h2", "s3"} << "-;-;-;-;" << QList<int>{0, 1, 2}
            << QList<int>{3};
        QTest::newRow("a negative count keeps nothing")
            << -1 << QStringList{"s0", "h0", "s1"} << "-;0;" << QList<int>{} << QList<int>{0, 1};
        // Were screen 0 counted twice, the last showing would find three hidden entries against a
        // limit of two and drop one.
        QTest::newRow("a screen hidden twice counts once")
            << 2 << QStringList{"s0", "h0", "h0", "s1", "h1", "s2"} << "-;-;-;" << QList<int>{0, 1}
            << QList<int>{2};
        // Nothing is dropped while hiding: three screens wait with room for one, and showing 3
        // then drops 0 and 1 together.
        QTest::newRow("hidings without showings: the oldest first, at the next showing")
            << 1 << QStringList{"s0", "h0", "h1", "h2", "s3"} << "-;0,1;" << QList<int>{2} << QList<int>{0, 1, 3};
    }
    void dropsTheBuffersOfScreensLeftLongAgo()
    {
        QFETCH(int, kept);
        QFETCH(QStringList, steps);
        QFETCH(QString, drops);
        QFETCH(QList<int>, keeping);
        QFETCH(QList<int>, notKeeping);
        BufferPolicy p(kept);
        std::vector<std::string> s;
        for (const QString& step : steps)
            s.push_back(step.toStdString());
        // The steps must run before the checks below, which ask about the state they leave in p.
        QCOMPARE(QString::fromStdString(run(p, s)), drops);
        for (int screen : keeping)
            QVERIFY2(p.keeps(screen), qPrintable(QString::number(screen)));
        for (int screen : notKeeping)
            QVERIFY2(!p.keeps(screen), qPrintable(QString::number(screen)));
    }

    // The run time's own number: the way back keeps its buffer.
    void theRunTimeKeepsTheScreenJustLeft()
    {
        // Built without a count, so the policy takes its default, which the next line ties to
        // kKeptBuffers.
        BufferPolicy p;
        QCOMPARE(p.kept(), BufferPolicy::kKeptBuffers);
        QVERIFY(p.shown(0).empty());
        p.hidden(0);
        QVERIFY(p.shown(1).empty());
        p.hidden(1);
        // Both screens are hidden here. Screen 0 must still have its buffer, since drops come with
        // a showing and not with a hiding.
        QVERIFY(p.keeps(0));
        QVERIFY(p.shown(0).empty());
        QVERIFY(p.keeps(1));
    }
};

QTEST_MAIN(BufferPolicyTest)
#include "buffer_policy_test.moc"
