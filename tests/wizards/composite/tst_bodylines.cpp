// The bonus and group lines as pure functions: headers, item and member
// lines, the separator of Add to Group, and body lines read back.
#include <QtTest>

#include "wizards/composite/bodylines.h"

using BonusLines::Sign;
// Lets Sign be used as a QTest data column, in QFETCH and in QCOMPARE.
Q_DECLARE_METATYPE(BonusLines::Sign)

class TestBodyLines : public QObject
{
    Q_OBJECT
private slots:
    void header_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("evaluation");
        QTest::addColumn<QString>("expected");
        // The header is prefix, name, evaluation operator, then the score, which header() always
        // passes as "12"; for example Skill, Knotwork, ">=" gives "SK:Knotwork>=12".
        QTest::newRow("skill") << "Skill" << "Knotwork" << ">=" << "SK:Knotwork>=12";
        // Stat, like any type outside the known list, gets no prefix, so the name comes straight
        // before the operator.
        QTest::newRow("stat has no prefix") << "Stat" << "ST" << ">=" << "ST>=12";
        QTest::newRow("advantage") << "Advantage" << "Tough" << ">" << "AD:Tough>12";
        QTest::newRow("disadvantage") << "Disadvantage" << "Shy" << "=" << "DI:Shy=12";
        QTest::newRow("power") << "Power" << "Psi" << "<" << "PO:Psi<12";
        QTest::newRow("spell") << "Spell" << "Flame Jet" << "<=" << "SP:Flame Jet<=12";
        QTest::newRow("unknown type: no prefix") << "Quirk" << "Odd" << ">=" << "Odd>=12";
    }
    void header()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, evaluation);
        QFETCH(QString, expected);
        QCOMPARE(BonusLines::ComposeHeader(type, name, evaluation, "12"), expected);
    }

    void item_data()
    {
        QTest::addColumn<Sign>("sign");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        const QStringList types = BonusLines::ItemTypes();
        // The prefixes run parallel to ItemTypes() by index, and the last type has none; the loop
        // reads prefixes[i] for every type, so the two lists must be the same length.
        const QStringList prefixes{"AD:", "DI:", "PO:", "QU:", "SK:", "SP:", "GR:", "CL:", "CO:", ""};
        for (int i = 0; i < types.size(); ++i)
            QTest::newRow(qPrintable(types[i])) << Sign::Bonus << types[i] << "+1 " + prefixes[i] + "Name";
        // Penalty puts "-" before the amount, and Stat adds no prefix: "-1 Name".
        QTest::newRow("penalty") << Sign::Penalty << "Stat" << "-1 Name";
    }
    void item()
    {
        QFETCH(Sign, sign);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        QCOMPARE(BonusLines::ComposeItem(sign, "1", type, "Name"), expected);
        // Read back, the line gives its fields again.
        const BonusLines::Item back = BonusLines::ParseItem(expected);
        QCOMPARE(back.sign, sign);
        QCOMPARE(back.amount, QStringLiteral("1"));
        // ParseItem gives the type as an index into ItemTypes, so looking that index up again must
        // give back the composed type name.
        QCOMPARE(BonusLines::ItemTypes().value(back.type), type);
        // name is optional; "?" would appear if parsing found no item part.
        QCOMPARE(back.name.value_or("?"), QStringLiteral("Name"));
    }

    void member()
    {
        const QStringList types = GroupLines::ItemTypes();
        // Group members use only the first six bonus prefixes; ComposeMember adds the colon
        // itself.
        const QStringList codes{"AD", "DI", "PO", "QU", "SK", "SP"};
        QCOMPARE(types.size(), codes.size());
        for (int i = 0; i < types.size(); ++i) {
            const QString line = GroupLines::ComposeMember(types[i], "Flame Jet");
            QCOMPARE(line, codes[i] + ":Flame Jet");
            const GroupLines::Member back = GroupLines::ParseMember(line);
            // ParseMember's type is the index into GroupLines::ItemTypes.
            QCOMPARE(back.type, i);
            QCOMPARE(back.name, QStringLiteral("Flame Jet"));
        }
    }

    void separator_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // AppendText returns only the text to add after body: a CRLF goes first unless the body is
        // empty or already ends in CRLF.
        QTest::newRow("empty body: no line break") << "" << "+1 ST";
        QTest::newRow("a line: a line break first") << "+2 IQ" << "\r\n+1 ST";
        QTest::newRow("ends with a line break: none") << "+2 IQ\r\n" << "+1 ST";
        // A bare LF does not count as a line end, so a CRLF is still put first.
        QTest::newRow("ends with a lone LF: a line break") << "+2 IQ\n" << "\r\n+1 ST";
    }
    void separator()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(BodyLines::AppendText(body, "+1 ST"), expected);
    }

    void bonusLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Sign>("sign");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("type");
        // Rows where ParseItem leaves the name unset expect "-", which value_or supplies.
        QTest::addColumn<QString>("name");   // "-" : not given
        QTest::newRow("skill bonus") << "+2 SK:Quickhand" << Sign::Bonus << "2" << 4 << "Quickhand";
        // A prefixless item maps to the last type, index 9, the Stat entry.
        QTest::newRow("stat penalty") << "-1 IQ" << Sign::Penalty << "1" << 9 << "IQ";
        // Prefixes match in any case: "co:" gives CO at index 8.
        QTest::newRow("prefix in any case") << "+3 co:Fire" << Sign::Bonus << "3" << 8 << "Fire";
        // Leading blanks are skipped before the sign is read.
        QTest::newRow("blanks before the sign") << "  +1 GR:Elves" << Sign::Bonus << "1" << 6 << "Elves";
        // Only the sign, the amount up to the first blank and the prefix are cut off; blanks
        // inside and after the name stay.
        QTest::newRow("name keeps its blanks") << "+1 SP:Flame Jet " << Sign::Bonus << "1" << 5
                                               << "Flame Jet ";
        // Without a leading + or -, the sign is None and the amount runs from the first character
        // up to the blank.
        QTest::newRow("no sign: amount from the start") << "2 SK:Quickhand" << Sign::None << "2" << 4
                                                        << "Quickhand";
        // Without a blank there is no item part: type -1 and no name. With no sign either, the
        // whole line becomes the amount.
        QTest::newRow("no blank: no item part") << "+2" << Sign::Bonus << "2" << -1 << "-";
        QTest::newRow("no sign and no blank") << "Quickhand" << Sign::None << "Quickhand" << -1 << "-";
        QTest::newRow("empty line") << "" << Sign::None << "" << -1 << "-";
    }
    void bonusLine()
    {
        QFETCH(QString, line);
        QFETCH(Sign, sign);
        QFETCH(QString, amount);
        QFETCH(int, type);
        QFETCH(QString, name);
        const BonusLines::Item item = BonusLines::ParseItem(line);
        QCOMPARE(item.sign, sign);
        QCOMPARE(item.amount, amount);
        QCOMPARE(item.type, type);
        QCOMPARE(item.name.value_or("-"), name);
    }

    void groupLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("spell") << "SP:Flame Jet" << 5 << "Flame Jet";
        QTest::newRow("lower case") << "sk:Knotwork" << 4 << "Knotwork";
        // GR is a bonus prefix but not a group prefix, so the type is -1, yet the text after the
        // colon is still the name.
        QTest::newRow("unknown type keeps the list") << "GR:Elves" << -1 << "Elves";
        QTest::newRow("no colon: the whole line") << "Knotwork" << -1 << "Knotwork";
        // Only the first colon splits, so colons in the name stay.
        QTest::newRow("only the first colon cuts") << "AD:Ally: Bob" << 0 << "Ally: Bob";
        QTest::newRow("empty line") << "" << -1 << "";
    }
    void groupLine()
    {
        QFETCH(QString, line);
        QFETCH(int, type);
        QFETCH(QString, name);
        const GroupLines::Member m = GroupLines::ParseMember(line);
        QCOMPARE(m.type, type);
        QCOMPARE(m.name, name);
    }
};

QTEST_GUILESS_MAIN(TestBodyLines)
#include "tst_bodylines.moc"
