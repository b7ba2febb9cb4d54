// The lines of a package entry composed from field texts: ADD= and CREATE=
// for every type, levels, points and modifiers, the message and race lines,
// the heading and the separator of the append step.
#include <QTest>

#include "wizards/composite/packagelines.h"

using namespace PackageLines;

// The enums must be declared as metatypes before they can be QTest data columns.
Q_DECLARE_METATYPE(PackageLines::AddType)
Q_DECLARE_METATYPE(PackageLines::CreateType)

class TestPackageLines : public QObject
{
    Q_OBJECT
private slots:
    void addLine_data()
    {
        QTest::addColumn<AddType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("mods");
        QTest::addColumn<QString>("expected");
        // Each Add type maps to a two-letter prefix after "ADD=", followed by a colon and the
        // name.
        QTest::newRow("advantage") << AddType::Advantage << "Tough" << "" << false << "" << ""
                                   << "ADD=AD:Tough";
        QTest::newRow("disadvantage") << AddType::Disadvantage << "Shy" << "" << false << "" << ""
                                      << "ADD=DI:Shy";
        QTest::newRow("power") << AddType::Power << "Psi" << "" << false << "" << "" << "ADD=PO:Psi";
        QTest::newRow("quirk") << AddType::Quirk << "Odd" << "" << false << "" << "" << "ADD=QU:Odd";
        QTest::newRow("skill at a level") << AddType::Skill << "Knotwork" << "4" << false << ""
                                          << "" << "ADD=SK:Knotwork .AT. 4";
        // A ticked points flag appends "pts" right after the level.
        QTest::newRow("spell at points") << AddType::Spell << "Flame Jet" << "4" << true << ""
                                         << "" << "ADD=SP:Flame Jet .AT. 4pts";
        // With no level, the points flag has nothing to attach to, and no ".AT." is written at
        // all.
        QTest::newRow("points without a level add nothing")
            << AddType::Skill << "Knotwork" << "" << true << "" << "" << "ADD=SK:Knotwork";
        // With modifiers and no level, ".WITH." follows the name directly.
        QTest::newRow("another package with modifiers")
            << AddType::AnotherPackage << "Messenger" << "" << false << "" << "Fine .AND. Fast"
            << "ADD=PA:Messenger .WITH. Fine .AND. Fast";
        QTest::newRow("another package, level and modifiers")
            << AddType::AnotherPackage << "Messenger" << "1" << true << "" << "Fine"
            << "ADD=PA:Messenger .AT. 1pts .WITH. Fine";
        // For Attribute Adjust the name is ignored: the attribute plus "Adj" stands in place of a
        // prefix and name, and there is no colon, as tables() confirms with an empty AddPrefix.
        QTest::newRow("attribute adjust") << AddType::AttributeAdjust << "" << "1" << false << "DX"
                                          << "" << "ADD=DXAdj .AT. 1";
        // Attribute Increase writes the attribute alone, with no suffix.
        QTest::newRow("attribute increase") << AddType::AttributeIncrease << "" << "1" << false
                                            << "DX" << "" << "ADD=DX .AT. 1";
        QTest::newRow("attribute increase at points") << AddType::AttributeIncrease << "" << "10"
                                                      << true << "HT" << "" << "ADD=HT .AT. 10pts";
        // Nothing is trimmed. Each text goes in as given between the single-space keyword
        // separators, so " Knot " and " .AT. " produce two blanks in a row.
        QTest::newRow("texts as they stand") << AddType::Skill << " Knot " << " 4 " << false << ""
                                             << " M " << "ADD=SK: Knot  .AT.  4  .WITH.  M ";
    }
    void addLine()
    {
        QFETCH(AddType, type);
        QFETCH(QString, name);
        QFETCH(QString, level);
        QFETCH(bool, points);
        QFETCH(QString, attribute);
        QFETCH(QString, mods);
        QFETCH(QString, expected);
        // The brace order is type, name, level, points, attribute, mods.
        QCOMPARE(ComposeAddLine({type, name, level, points, attribute, mods}), expected);
    }

    void createLine_data()
    {
        QTest::addColumn<CreateType>("type");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("points");
        QTest::addColumn<QString>("mods");
        QTest::addColumn<QString>("expected");
        // The item text, with its commas, cost and parentheses, is copied as it stands between
        // "AD:" and ".AT.".
        QTest::newRow("advantage, level and modifiers")
            << CreateType::Advantage << "Tough, 10, gives(+1 HT)" << "2" << false << "Small"
            << "CREATE=AD:Tough, 10, gives(+1 HT) .AT. 2 .WITH. Small";
        QTest::newRow("disadvantage") << CreateType::Disadvantage << "Shy, -5" << "" << false << ""
                                      << "CREATE=DI:Shy, -5";
        QTest::newRow("power at points") << CreateType::Power << "Psi, 20" << "5" << true << ""
                                         << "CREATE=PO:Psi, 20 .AT. 5pts";
        QTest::newRow("quirk") << CreateType::Quirk << "Odd, -1" << "" << false << ""
                               << "CREATE=QU:Odd, -1";
        QTest::newRow("skill") << CreateType::Skill << "Knotwork, P/E" << "4" << false << ""
                               << "CREATE=SK:Knotwork, P/E .AT. 4";
        QTest::newRow("spell") << CreateType::Spell << "Flame Jet, M/H" << "3" << true << ""
                               << "CREATE=SP:Flame Jet, M/H .AT. 3pts";
        QTest::newRow("stat without a level") << CreateType::Stat << "Charm, 10" << "" << false
                                              << "" << "CREATE=ST:Charm, 10";
        // Stat uses the prefix "ST:", and it takes a level like any other Create type.
        QTest::newRow("stat at a level") << CreateType::Stat << "Charm" << "12" << false << ""
                                         << "CREATE=ST:Charm .AT. 12";
    }
    void createLine()
    {
        QFETCH(CreateType, type);
        QFETCH(QString, item);
        QFETCH(QString, level);
        QFETCH(bool, points);
        QFETCH(QString, mods);
        QFETCH(QString, expected);
        // The Create fields have no attribute: type, item, level, points, mods.
        QCOMPARE(ComposeCreateLine({type, item, level, points, mods}), expected);
    }

    void eMessageLine_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");   // the box's text, paragraphs split at CR LF
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << "Warning" << "Take care" << "EMESSAGE=Warning .WITH. Take care";
        // The paragraphs are joined with " ~P ", so three paragraphs give two markers.
        QTest::newRow("several lines") << "Warning" << "First\r\nSecond\r\nThird"
                                       << "EMESSAGE=Warning .WITH. First ~P Second ~P Third";
        // An empty paragraph leaves two blanks between its markers.
        QTest::newRow("an empty line") << "W" << "First\r\n\r\nThird"
                                       << "EMESSAGE=W .WITH. First ~P  ~P Third";
        // A trailing CR LF splits off an empty last paragraph, which leaves "~P " at the end.
        QTest::newRow("a trailing line break") << "W" << "First\r\n"
                                               << "EMESSAGE=W .WITH. First ~P ";
    }
    void eMessageLine()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ComposeEMessageLine(caption, text.split(QStringLiteral("\r\n"))), expected);
    }

    void simpleLines()
    {
        QCOMPARE(ComposeMessageLine(QStringLiteral("Choose wisely")),
                 QStringLiteral("MESSAGE=Choose wisely"));
        // The race line is "ADD=Race .AT. " followed by the name, with the name taken without
        // trimming.
        QCOMPARE(ComposeRaceLine(QStringLiteral("Sylvan")), QStringLiteral("ADD=Race .AT. Sylvan"));
        // A blank race name is a name.
        QCOMPARE(ComposeRaceLine(QStringLiteral(" ")), QStringLiteral("ADD=Race .AT.  "));
    }

    void heading_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        // The "=description" part is left out only when the description is empty; blanks alone
        // still count.
        QTest::newRow("with a description") << "Scout" << "Wilderness scout" << "{Scout=Wilderness scout}";
        QTest::newRow("empty description") << "Scout" << "" << "{Scout}";
        QTest::newRow("blank description stands") << "Scout" << "  " << "{Scout=  }";
    }
    void heading()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(ComposeHeading(name, description), expected);
    }

    void separator_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The separator is what goes before an appended entry. It is nothing when the body is
        // empty or already ends in CR LF; otherwise it is CR LF.
        QTest::newRow("empty body") << "" << "";
        QTest::newRow("ends with CR LF") << "ADD=AD:A\r\n" << "";
        QTest::newRow("ends with a line") << "ADD=AD:A" << "\r\n";
        // A lone LF does not count as a line end, so a full CR LF is still added.
        QTest::newRow("ends with a lone LF") << "ADD=AD:A\n" << "\r\n";
    }
    void separator()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(AppendSeparator(body), expected);
    }

    void tables()
    {
        // There are 9 Add types and 7 Create types. CreateSection gives the bracketed section of a
        // Create type, and none for None.
        QCOMPARE(AddTypeNames().size(), 9);
        QCOMPARE(CreateTypeNames().size(), 7);
        QCOMPARE(CreateSection(CreateType::Quirk), QStringLiteral("[QUIRKS]"));
        QCOMPARE(CreateSection(CreateType::Stat), QStringLiteral("[STATS]"));
        QCOMPARE(CreateSection(CreateType::None), QString());
        QCOMPARE(AddPrefix(AddType::AttributeAdjust), QString());
    }
};

// The functions under test only build strings, so no QApplication is needed.
QTEST_GUILESS_MAIN(TestPackageLines)
#include "tst_packagelines.moc"
