/*
 * Helpers the composite wizards share: they build the type lists, fill a category combo from the
 * active document, move the Done button's default state with the focus, and write a finished entry
 * under its category.
 */
#include "wizards/composite/wizardparts.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include "editing/busyguards.h"
#include "editing/doctext.h"
#include "editing/modfunctions.h"
#include "platform/globals.h"
#include "platform/richtextbox.h"

using namespace modFunctions;

QComboBox *NewTypeList(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(entries);
    // With no entry chosen, the first choice the user makes is a real change that the list's
    // handlers see.
    list->setCurrentIndex(-1);
    return list;
}

void FillSectionCategories(const QString &section, QComboBox *category, QWidget *form)
{
    // The busy hold and the wait cursor last until the function returns, so they cover both the
    // fill and the scroll.
    WizardBusyHold busy;
    WaitCursor wait;
    RichTextBox *document = ActiveRichEditHwnd;
    FillCategoryList(section, category, document, form);
    if (document)
        ScrollToFoundText(document, document->Text(), section);
}

void KeepEnterInBox(QPushButton *done, const QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        done->setDefault(false);
    else if (event->type() == QEvent::FocusOut)
        done->setDefault(true);
}

bool InsertEntry(const QString &section, QComboBox *category, const QString &text,
                 const KeptRange::Looks &looks)
{
    RichTextBox *document = ActiveRichEditHwnd.data();
    if (!document || !DocumentTakesEntry(document))
        return false;
    // start is read after InsertUnderCategory because that call places the caret where the text
    // goes. The looks are applied from that point.
    RichTextBox::UndoStep step(document);
    InsertUnderCategory(section, category, document);
    const long start = document->SelStart();
    document->setSelText(text);
    looks(document, start);
    return true;
}
