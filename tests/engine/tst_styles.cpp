// Colour styles from the settings store and the primitives over the control.
#include <QTest>
#include <QTextBlock>

#include "engine/styles.h"
#include "platform/cregsettings.h"
#include "testsupport.h"

using namespace modTQXSyntaxHighlighter;

namespace {
// Pairs each style with the setter that replaces its record; setters_data uses each entry's index
// as a row and the style's section name as the row's name.
const struct
{
    Style style;
    // Takes the colour, bold and italic in that order, matching how setters() builds
    // SyntaxStyle{color, bold, true} for the same call.
    void (*set)(ColorRef, bool, bool);
} kSetters[] = {
    {Style::VersionInformation, SetVersionInfoStyle}, {Style::Comments, SetCommentStyle},
    {Style::Sections, SetSectionStyle}, {Style::SubSections, SetSubSectionStyle},
    {Style::PackageHeaders, SetPackageHeaderStyle}, {Style::Functions, SetFunctionStyle},
    {Style::PrefixTags, SetPrefixTagStyle}, {Style::MathCharacters, SetMathCharStyle},
    {Style::ItemTags, SetItemTagStyle}, {Style::SpecialKeywords, SetSpecialKeywordStyle},
    {Style::SyntaxError, SetSyntaxErrorStyle}, {Style::Keywords, SetKeywordStyle},
    {Style::NormalText, SetNormalTextStyle}};
} // namespace

class TestStyles : public QObject
{
    Q_OBJECT

    static QTextCharFormat formatAt(RichTextBox &box, int docPos)
    {
        // Positions given to the control go through FromDocPos before the character format there
        // is read.
        return box.CharFormatAt(box.FromDocPos(docPos));
    }

private slots:
    // Settings go to a temporary store once; init then clears that store before each test, so
    // values saved by one test cannot reach the next.
    void initTestCase() { testsupport::UseTemporarySettings(); }
    void init() { testsupport::ClearSettings(); }

    void defaults()
    {
        // With the store empty, LoadSyntaxColors gives every style its built-in default.
        LoadSyntaxColors();
        QCOMPARE(GetStyle(Style::SyntaxError).Color, RGB(255, 0, 0));
        QVERIFY(GetStyle(Style::VersionInformation).Bold);
        QCOMPARE(GetStyle(Style::VersionInformation).Color, RGB(0, 128, 255));
        QCOMPARE(GetStyle(Style::SubSections).Color, RGB(255, 0, 255));
        QCOMPARE(GetStyle(Style::NormalText).Color, RGB(0, 0, 0));
        QVERIFY(!GetStyle(Style::Comments).Italic);
    }

    void storedValues_data()
    {
        // Colour and Bold are saved as strings under the Keywords section. A colour is a palette
        // index: "15" gives RGB(128, 128, 255), "9" RGB(0, 0, 255), and "19" or "-1" black.
        // "True", "true" and a nonzero number such as "7" count as bold. " 12 " still converts
        // despite its spaces.
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<quint32>("expectColor");
        QTest::addColumn<bool>("expectBold");
        QTest::newRow("index 15") << "15" << "True" << RGB(128, 128, 255) << true;
        QTest::newRow("index 19 is black") << "19" << "False" << RGB(0, 0, 0) << false;
        QTest::newRow("negative is black") << "-1" << "0" << RGB(0, 0, 0) << false;
        QTest::newRow("number as Boolean") << " 12 " << "7" << RGB(255, 0, 0) << true;
        QTest::newRow("lower-case word") << "9" << "true" << RGB(0, 0, 255) << true;
        // Unconvertible values keep what the style loaded before converted to:
        // Keywords comes after @Functions (index 1, not bold).
        QTest::newRow("garbage keeps previous") << "red" << "maybe" << RGB(0, 0, 128) << false;
        // 70000 does not fit 16 bits, so it is treated like an unconvertible string and leaves the
        // earlier value in place.
        QTest::newRow("out of 16-bit range") << "70000" << "False" << RGB(0, 0, 128) << false;
    }
    void storedValues()
    {
        QFETCH(QString, color);
        QFETCH(QString, bold);
        QFETCH(quint32, expectColor);
        QFETCH(bool, expectBold);
        // Both values are saved before the load, since LoadSyntaxColors reads the store only when
        // called.
        FormatSettings.SaveSetting("Keywords", "Color", color);
        FormatSettings.SaveSetting("Keywords", "Bold", bold);
        LoadSyntaxColors();
        QCOMPARE(GetStyle(Style::Keywords).Color, expectColor);
        QCOMPARE(GetStyle(Style::Keywords).Bold, expectBold);
        // The next style in the load order is unaffected.
        QCOMPARE(GetStyle(Style::MathCharacters).Color, RGB(128, 128, 255));
    }

    // Each setter replaces its own style's record and no other.
    void setters_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kSetters)); ++i)
            QTest::newRow(StyleTable(kSetters[i].style).section) << i;
    }
    void setters()
    {
        QFETCH(int, row);
        // The setter's style is used as an index into the snapshot taken before the call.
        const int style = int(kSetters[row].style);
        LoadSyntaxColors();
        QList<SyntaxStyle> before;
        for (int s = 0; s < StyleCount; ++s)
            before << GetStyle(Style(s));
        const ColorRef color = RGB(1, 2, 3);
        // Bold is the opposite of the loaded value and the colour RGB(1, 2, 3) is unlikely to be a
        // default, so a setter that wrote nothing shows up as a difference.
        const bool bold = !before.at(style).Bold;
        kSetters[row].set(color, bold, true);
        for (int s = 0; s < StyleCount; ++s) {
            const SyntaxStyle &now = GetStyle(Style(s));
            const SyntaxStyle want = s == style ? SyntaxStyle{color, bold, true} : before.at(s);
            QCOMPARE(now.Color, want.Color);
            QCOMPARE(now.Bold, want.Bold);
            QCOMPARE(now.Italic, want.Italic);
        }
        // Reloads from the store so the in-memory records go back to what the store gives.
        LoadSyntaxColors();
    }

    void colorRangeAndOverwrite()
    {
        LoadSyntaxColors();
        RichTextBox box;
        const CurrentControl current(&box);
        box.setText("0123456789abcdef");
        // Sets the base format whose face and size, 10 pt Courier New, later colourings keep.
        ResetPreviewFormat();
        ColorRange(2, 6, true, RGB(255, 0, 0), false, false);
        // The range 2..6 ends before its end position: the selection starts at 2 and is 4 long.
        QCOMPARE(box.SelStart(), 2L);
        QCOMPARE(box.SelLength(), 4L);
        // With these arguments, position 3 ends blue, not bold and italic, and the call leaves the
        // selection starting at 3.
        ColorRange(3, 4, false, RGB(0, 0, 255), true, false);
        QTextCharFormat f = formatAt(box, 3);
        QCOMPARE(f.foreground().color(), QColor(0, 0, 255));
        QCOMPARE(f.fontWeight(), int(QFont::Normal));
        QVERIFY(f.fontItalic());
        QCOMPARE(f.fontPointSize(), 10.0);   // face and size stay
        QVERIFY(f.fontFamilies().toStringList().contains("Courier New"));
        ColorRange(7, 7, true, RGB(0, 255, 0), true, true);   // empty: nothing moves
        QCOMPARE(box.SelStart(), 3L);

        long end = 9;
        // Overwrites as many characters as the text has, starting at 5, and moves end to 5 + 5 =
        // 10: "56789" becomes "ABCDE". The overwrite leaves no undo step.
        OverwriteRange(5, end, "ABCDE");
        QCOMPARE(end, 10L);
        QCOMPARE(box.Text(), QString("01234ABCDEabcdef"));
        QVERIFY(!box.CanUndo());
    }

    void formatResetsAndNullControl()
    {
        RichTextBox box;
        box.setText("Version=2");
        {
            const CurrentControl current(&box);
            // This colouring with its last argument true marks the text protected. The
            // wizard-field error that follows turns the whole text red at 9 pt without lifting
            // that protection.
            ColorRange(0, 9, true, RGB(1, 2, 3), false, true);
            MarkWizardFieldError();
            QTextCharFormat f = formatAt(box, 2);
            QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
            QCOMPARE(f.fontPointSize(), 9.0);
            QVERIFY(box.IsProtectedAt(2));   // the whole-text reset leaves protection alone
            ResetWizardFieldFormat();
            QCOMPARE(formatAt(box, 2).foreground().color(), QColor(0, 0, 0));
        }
        // The control is made current and then deleted, so every call below runs with no live
        // control.
        QPointer<RichTextBox> gone = new RichTextBox;
        const CurrentControl current(gone);
        delete gone.data();
        long end = 3;
        ColorRange(0, 3, true, 0, false, false);    // no control: no effect, no crash
        OverwriteRange(0, end, "abc");
        SetDefaultCharFormat();
        EmptyUndoBuffer();
        BeginRichUpdate(nullptr);
        EndRichUpdate(nullptr);
        QCOMPARE(SetRichEventMask(nullptr, 5), 0L);
    }

    void redrawAndMask()
    {
        RichTextBox box;
        // SetRichEventMask returns the mask it replaced: 0 the first time, then ENM_CHANGE.
        QCOMPARE(SetRichEventMask(&box, RichTextBox::ENM_CHANGE), 0L);
        QCOMPARE(SetRichEventMask(&box, 0), RichTextBox::ENM_CHANGE);
        EndRichUpdate(&box);          // unpaired: harmless
        QVERIFY(box.Redraw());
        // Holding updates stops redraw and hides the selection.
        BeginRichUpdate(&box);
        QVERIFY(hRichEdit.isNull());  // acted on as given, not made the current control
        QVERIFY(!box.Redraw());
        QVERIFY(box.SelectionHidden());
        {
            const CurrentControl current(&box);
            // A null argument acts on the current control. The inner end also turns redraw back on
            // and shows the selection again, even though the outer hold was never ended.
            BeginRichUpdate(nullptr);   // no control given: the current one
            EndRichUpdate(nullptr);
        }
        QVERIFY(box.Redraw());
        QVERIFY(!box.SelectionHidden());
        QVERIFY(hRichEdit.isNull());  // the hold gave back what it found
    }
};

// Expands to the main function that creates the application and runs every private slot of
// TestStyles.
QTEST_MAIN(TestStyles)
#include "tst_styles.moc"
