// KeyEditFor against Qt's own text edit: for every binding of every standard
// key on this platform (and a few typed keys), at carets and selections
// around line breaks, word gaps, combining marks and surrogate pairs, the
// change it tells is the change a plain QPlainTextEdit makes with that key.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/keyedit.h"
#include "testsupport.h"

namespace {

// The positions used by Setups are: 5 and 11 are the two breaks, 12 is the empty line, 13 is x, 14
// is e, 15 is the combining mark, 16 to 17 is the surrogate pair, 18 is y, and 21 is the end.
const QString Text = QStringLiteral("ab cd\nef gh\n\nxe\u0301\U0001F600y z");
// init puts this on the clipboard, and applied inserts the same text, so a paste the edit performs
// can be compared with the one that was told.
const QString Pasted = QStringLiteral("PZ");

// When anchor is greater than caret, the selection was made backwards; equal values give a plain
// caret.
struct Setup
{
    const char *name;
    int anchor;
    int caret;
};
const Setup Setups[] = {
    {"text start", 0, 0},
    {"in a word", 1, 1},
    {"before a line's last character", 4, 4},
    {"line end", 5, 5},
    {"line start", 6, 6},
    {"in a word gap", 8, 8},
    {"empty line", 12, 12},
    {"after a combining mark", 16, 16},
    {"after a surrogate pair", 18, 18},
    {"text end", 21, 21},
    {"selection in a line", 7, 9},
    {"selection made backwards", 9, 7},
    {"selection over a break", 3, 8},
    {"selection over a break, made upwards", 8, 3},
};

// Rebuilds the expected text from the told change alone: Cut and Remove delete from to to, while
// Paste and Type replace that range. Any other action, a caret move for example, leaves Text
// unchanged. Removing 3 to 8, for example, gives "ab  gh" followed by the rest.
QString applied(const platform::KeyEdit &edit)
{
    QString text = Text;
    switch (edit.action) {
    case platform::KeyEdit::Cut:
    case platform::KeyEdit::Remove: text.remove(edit.from, edit.to - edit.from); break;
    case platform::KeyEdit::Paste: text.replace(edit.from, edit.to - edit.from, Pasted); break;
    case platform::KeyEdit::Type: text.replace(edit.from, edit.to - edit.from, edit.text); break;
    default: break;
    }
    // The document reads a line separator as a line break.
    return text.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

} // namespace

class TestKeyEdit : public QObject
{
    Q_OBJECT
private slots:
    // (A cut of the row before took the clipboard.)
    void init()
    {
        QApplication::clipboard()->setText(Pasted);
        if (QApplication::clipboard()->supportsSelection())   // Ctrl+Shift+Insert on X11
            QApplication::clipboard()->setText(Pasted, QClipboard::Selection);
    }

    // Each binding of each standard key on this platform, and each typed key, is crossed with all
    // 14 setups, one row per pair.
    void matchesQtEdit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        struct Key
        {
            QString name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QString text;
        };
        QList<Key> keys;
        const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
        for (int i = 0; i < standard.keyCount(); ++i) {
            const auto which = QKeySequence::StandardKey(standard.value(i));
            for (const QKeySequence &binding : QKeySequence::keyBindings(which)) {
                // Only the first combination of a binding is used, and the key text comes from the
                // same key and modifiers.
                const QKeyCombination k = binding[0];
                keys.append({QString::fromLatin1(standard.key(i)) + u' ' + binding.toString(), k.key(),
                             k.keyboardModifiers(), testsupport::KeyText(k.key(), k.keyboardModifiers())});
            }
        }
        keys.append({"typed x", Qt::Key_X, {}, "x"});
        keys.append({"typed Shift+X", Qt::Key_X, Qt::ShiftModifier, "X"});
        keys.append({"typed Alt+L", Qt::Key_L, Qt::AltModifier, "l"});
        keys.append({"typed AltGr+E", Qt::Key_E, Qt::GroupSwitchModifier, QStringLiteral("\u20ac")});
        keys.append({"typed Ctrl+Alt+E", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20ac")});
        keys.append({"typed Ctrl+D", Qt::Key_D, Qt::ControlModifier, "\x04"});
        keys.append({"typed Tab", Qt::Key_Tab, {}, "\t"});
        keys.append({"typed Backspace", Qt::Key_Backspace, {}, "\b"});
        keys.append({"typed Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b"});
        keys.append({"typed Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "\r"});
        keys.append({"typed keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r"});
        for (const Key &k : keys)
            for (const Setup &s : Setups)
                QTest::addRow("%s, %s", qPrintable(k.name), s.name)
                    << int(k.key) << int(k.mods) << k.text << s.anchor << s.caret;
    }
    void matchesQtEdit()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QPlainTextEdit edit;
        edit.setPlainText(Text);
        // Setting the anchor first and then the caret with KeepAnchor lets the backwards rows end
        // with the caret before the anchor.
        QTextCursor c(edit.document());
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
        // KeyEditFor must run before the event is sent, because it reads the selection and text as
        // they are before the key acts.
        const platform::KeyEdit told = platform::KeyEditFor(&press, &edit);
        QApplication::sendEvent(&edit, &press);
        const QString done = edit.toPlainText();
        // Qt's edit may leave a whole-line delete alone (6.4 does); the
        // change told is the line, should it act.
        if (press.matches(QKeySequence::DeleteCompleteLine) && done == Text)
            return;
        // Every row compares the whole text, so a change told at the wrong position or with the
        // wrong range fails even when its length is right.
        QCOMPARE(done, applied(told));
    }
};

QTEST_MAIN(TestKeyEdit)
#include "tst_keyedit.moc"
