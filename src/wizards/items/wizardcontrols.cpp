#include "wizards/items/wizardcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "platform/vbkeys.h"

namespace wizardcontrols {

namespace {
class TypeAhead : public QObject
{
public:
    TypeAhead(QComboBox *combo, bool closeParenthesis)
        : QObject(combo), m_combo(combo), m_closeParenthesis(closeParenthesis)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (!k->isAutoRepeat())
                modFunctions::AutoCompleteCombo(m_combo, platform::VbKeyCode(k->key()));
        } else if (m_closeParenthesis && event->type() == QEvent::KeyPress) {
            // The ")" goes in first, so the typed "(" lands in front of it.
            if (static_cast<QKeyEvent *>(event)->text() == QLatin1String("("))
                modFunctions::AutoCloseParenthesis(m_combo->lineEdit());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox *m_combo;
    bool m_closeParenthesis;
};
} // namespace

QGroupBox *Frame(QWidget *parent, const char *name, const QString &caption, long left, long top,
                 long width, long height)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    modFunctions::PlaceControl(f, left, top, width, height);
    return f;
}

QLabel *Label(QWidget *parent, const char *name, const QString &caption, long left, long top,
              long width, Qt::Alignment align)
{
    auto *l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    modFunctions::PlaceControl(l, left, top, width, 255);
    return l;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption, long left,
                    long top, long width, long height)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    modFunctions::PlaceControl(b, left, top, width, height);
    return b;
}

namespace {
template<class B>
B *choice(QWidget *parent, const char *name, const QString &caption, long left, long top,
          long width)
{
    auto *b = new B(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    modFunctions::PlaceControl(b, left, top, width, 255);
    return b;
}
} // namespace

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &caption, long left, long top,
                    long width)
{
    return choice<QCheckBox>(parent, name, caption, left, top, width);
}

QRadioButton *Option(QWidget *parent, const char *name, const QString &caption, long left, long top,
                     long width)
{
    return choice<QRadioButton>(parent, name, caption, left, top, width);
}

void SetHelpId(QWidget *control, long helpId)
{
    if (control)
        control->setProperty("WhatsThisHelpID", qlonglong(helpId));
}

QComboBox *ListCombo(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

void AttachTypeAhead(QComboBox *combo, bool closeParenthesis)
{
    if (combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(new TypeAhead(combo, closeParenthesis));
}

} // namespace wizardcontrols
