// The gap buffer that keeps the control's lines: every sequence of edits must
// leave the same elements as a plain vector given the same edits.
#include <QRandomGenerator>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/gapbuffer.h"
#include "platform/podvector.h"

using platform::GapBuffer;

class tst_GapBuffer : public QObject
{
    Q_OBJECT

private slots:
    void sameAsVector_data();
    void sameAsVector();
    void erasedElementsAreReleased();
};

// Every element kind owns memory, so a wrong move shows under the sanitizers:
// std::vector is moved element by element; QList (which Qt declares
// relocatable) and PodVector (which says so itself) as bytes.
enum class Kind { Vector, QtList, Pod };
Q_DECLARE_METATYPE(Kind)

template <typename Item>
static Item makeItem(int a, int b)
{
    Item x;
    x.push_back(a);
    x.push_back(b);
    return x;
}

template <typename Item>
static bool same(const Item &a, const Item &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

template <typename Item>
static void compare(const GapBuffer<Item> &g, const std::vector<Item> &v, int step)
{
    QCOMPARE(g.size(), v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        QVERIFY2(same(g[i], v[i]), qPrintable(QStringLiteral("step %1, element %2").arg(step).arg(i)));
}

void tst_GapBuffer::sameAsVector_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("maxRun");   // the longest run inserted or erased at once
    QTest::addColumn<Kind>("kind");
    const std::pair<Kind, const char *> kinds[] = {{Kind::Vector, "std::vector"},
                                                   {Kind::QtList, "QList"},
                                                   {Kind::Pod, "PodVector"}};
    for (const auto &[kind, name] : kinds) {
        QTest::addRow("single elements, %s", name) << 1u << 1 << kind;
        QTest::addRow("short runs, %s", name) << 2u << 5 << kind;
        QTest::addRow("long runs (growth with the gap inside), %s", name) << 3u << 300 << kind;
    }
}

template <typename Item>
static void randomEdits(quint32 seed, int maxRun)
{
    static_assert(QTypeInfo<QList<int>>::isRelocatable && !QTypeInfo<std::vector<int>>::isRelocatable
                  && platform::PodVector<int>::relocatable);
    QRandomGenerator rng(seed);
    GapBuffer<Item> g;
    std::vector<Item> v;
    int next = 0;
    auto fresh = [&](int n) {
        std::vector<Item> items;
        for (int k = 0; k < n; ++k)
            items.push_back(makeItem<Item>(next++, int(rng.bounded(1000))));
        return items;
    };
    const int steps = maxRun >= 100 ? 600 : 3000;   // long runs make long sequences
    for (int step = 0; step < steps; ++step) {
        const std::size_t size = v.size();
        const int op = int(rng.bounded(100));
        if (op < 40) {   // insert a run anywhere, ends included
            const std::size_t at = rng.bounded(quint32(size + 1));
            std::vector<Item> a = fresh(1 + int(rng.bounded(quint32(maxRun)))), b = a;
            g.insert(at, std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()));
            v.insert(v.begin() + std::ptrdiff_t(at), b.begin(), b.end());
        } else if (op < 70) {   // erase a range, empty ones included
            const std::size_t from = rng.bounded(quint32(size + 1));
            const std::size_t to = from + rng.bounded(quint32(std::min<std::size_t>(size - from, std::size_t(maxRun)) + 1));
            g.erase(from, to);
            v.erase(v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(to));
        } else if (op < 80) {
            std::vector<Item> a = fresh(1);
            v.push_back(a.front());
            g.push_back(std::move(a.front()));
        } else if (op < 88) {   // write through an index
            if (size > 0) {
                const std::size_t at = rng.bounded(quint32(size));
                g[at].push_back(step);
                v[at].push_back(step);
            }
        } else if (op < 95) {
            const std::size_t n = rng.bounded(quint32(size + maxRun + 1));
            g.resize(n);
            v.resize(n);
        } else if (op < 97) {
            g.reserve(size + rng.bounded(quint32(maxRun * 4 + 1)));
        } else if (op < 98) {   // the gap placed ahead of edits (past the end: at the end)
            g.placeGapAt(rng.bounded(quint32(size + 2)));
        } else if (op < 99) {
            g.clear();
            v.clear();
        }
        compare(g, v, step);
        if (QTest::currentTestFailed())
            return;
    }
    std::size_t seen = 0;
    g.forEach([&](Item &x) { QVERIFY(seen < v.size() && same(x, v[seen])); ++seen; });
    QCOMPARE(seen, v.size());
}

void tst_GapBuffer::sameAsVector()
{
    QFETCH(quint32, seed);
    QFETCH(int, maxRun);
    QFETCH(Kind, kind);
    switch (kind) {
    case Kind::Vector: randomEdits<std::vector<int>>(seed, maxRun); break;
    case Kind::QtList: randomEdits<QList<int>>(seed, maxRun); break;
    case Kind::Pod: randomEdits<platform::PodVector<int>>(seed, maxRun); break;
    }
}

// Erased elements go into the gap: what they own must be let go at once.
void tst_GapBuffer::erasedElementsAreReleased()
{
    GapBuffer<std::shared_ptr<int>> g;
    std::vector<std::shared_ptr<int>> kept;
    for (int k = 0; k < 10; ++k) {
        kept.push_back(std::make_shared<int>(k));
        std::shared_ptr<int> copy = kept.back();
        g.push_back(std::move(copy));
    }
    g.erase(2, 5);   // gap moves into the middle
    g.erase(0, 1);   // and to the front
    for (int k = 0; k < 10; ++k)
        QCOMPARE(kept[std::size_t(k)].use_count(), (k == 0 || (k >= 2 && k < 5)) ? 1L : 2L);
    g.resize(2);
    QCOMPARE(g.size(), std::size_t(2));
    QCOMPARE(*g[0], 1);
    QCOMPARE(*g[1], 5);
    QCOMPARE(kept[6].use_count(), 1L);
}

QTEST_GUILESS_MAIN(tst_GapBuffer)
#include "tst_gapbuffer.moc"
