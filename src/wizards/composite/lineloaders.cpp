#include "wizards/composite/lineloaders.h"

#include <QAbstractButton>
#include <QComboBox>

#include "editing/dialogbase.h"
#include "editing/doctext.h"
#include "editing/editmenus.h"
#include "editing/modfunctions.h"
#include "engine/linescan.h"
#include "platform/richtextbox.h"
#include "platform/vbimagelist.h"
#include "platform/vbtabcontrol.h"
#include "wizards/composite/bodylines.h"
#include "wizards/composite/frmbonuswizard.h"
#include "wizards/composite/frmgroupwizard.h"
#include "wizards/composite/packagelineparse.h"

using namespace modFunctions;

namespace {
// Removes [start, end) of the box as one undo step. The box's change handler
// does not run: the lines left keep their colours, and a colouring pass
// would cost the box its undo steps.
void removeQuietly(RichTextBox *box, long start, long end)
{
    const long mask = box->SetEventMask(box->EventMask() & ~RichTextBox::ENM_CHANGE);
    box->SetSel(start, end);
    box->setSelText(QString());
    box->SetEventMask(mask);
}

// The line of box holding position: its start, its text, and the end of its
// line break (its end when it has none).
struct BoxLine
{
    long start = 0;
    QString text;
    long end = 0;
};
BoxLine lineAt(RichTextBox *box, long position)
{
    position = std::clamp(position, 0L, box->TextLength());
    const long line = box->LineFromChar(position);
    BoxLine l;
    l.start = box->LineIndex(line);
    l.text = box->GetLine(line);
    l.end = std::min(l.start + long(l.text.size()) + 2, box->TextLength());
    return l;
}

void setText(QWidget *form, const char *name, const std::optional<QString> &text)
{
    if (!text)
        return;
    if (auto *box = form->findChild<RichTextBox *>(QString::fromLatin1(name)))
        box->setText(*text);
}

void setChecked(QWidget *form, const char *name, const std::optional<bool> &on)
{
    if (!on)
        return;
    if (auto *b = form->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        b->setChecked(*on);
}

void chooseType(QComboBox *list, const PackageItemType &type, QWidget *form)
{
    if (!type.attribute.isEmpty())
        if (auto *o = form->findChild<QAbstractButton *>(QStringLiteral("Atr") + type.attribute))
            o->setChecked(true);
    if (!list || type.position < 0 || type.position >= list->count())
        return;
    list->setCurrentIndex(type.position);
    // As a user's choice: the page's reaction runs also when the entry was chosen already.
    emit list->activated(type.position);
}
} // namespace

void SetPackageItemType(const QString &itemText, QComboBox *list)
{
    if (!list)
        return;
    const bool create = list->objectName() == QLatin1String("CreateItemType");
    chooseType(list, PackageItemTypeOf(itemText, create), list->window());
}

void FillPackageWizard(QWidget *form, const PackageLineFields &f)
{
    if (!form)
        return;
    // The type first: choosing it lays the page out and empties what the type does not use.
    if (f.addItemType)
        chooseType(form->findChild<QComboBox *>(QStringLiteral("AddItemType")), *f.addItemType, form);
    if (f.createItemType)
        chooseType(form->findChild<QComboBox *>(QStringLiteral("CreateItemType")), *f.createItemType,
                   form);
    setText(form, "AddMods_0", f.addMods0);
    setChecked(form, "Check1", f.check1);
    setText(form, "AddLevel", f.addLevel);
    setText(form, "ItemName", f.itemName);
    setText(form, "AddMods_1", f.addMods1);
    setChecked(form, "Check2", f.check2);
    setText(form, "CreateLevel", f.createLevel);
    setText(form, "RichTextBox1", f.createdItem);
    setText(form, "Message", f.message);
    setText(form, "EMessage", f.eMessage);
    setText(form, "DialogCaption", f.dialogCaption);
    setText(form, "RaceName", f.raceName);
    if (f.tab > 0)
        if (auto *tabs = form->findChild<vbTabControl *>(QStringLiteral("vbTabControl1")))
            tabs->setSelectedTab(f.tab);
}

void LoadPackageIntoWizard()
{
    QWidget *form = FindForm(QStringLiteral("frmPackWizard"));
    auto *box = form ? form->findChild<RichTextBox *>(QStringLiteral("FullPackage")) : nullptr;
    if (!box)
        return;
    long line = -1;
    long adjust = 0;
    // Selects the logical line with its line break.
    const QString text = GetLogicalLine(box, line, adjust);
    long start, end;
    box->GetSel(start, end);
    removeQuietly(box, start, end);
    FillPackageWizard(form, ParsePackageLine(text));
}

void LoadBonusIntoWizard(long &position, long &offset)
{
    frmBonusWizard *w = DefaultInstance<frmBonusWizard>::Existing();
    if (!w)
        return;
    RichTextBox *box = w->FullBonus;
    const BoxLine line = lineAt(box, position - offset);
    const BonusLines::Item item = BonusLines::ParseItem(line.text);
    w->SetSign(item.sign);
    // An amount that is not a number is not offered (its field would refuse it).
    w->BonusAmount->setText(modTQXSyntaxHighlighter::scan::IsNumericText(item.amount) ? item.amount
                                                                                       : QString());
    if (item.type >= 0)
        w->ItemType->setCurrentIndex(item.type);
    if (item.name)
        w->ItemName->setText(*item.name);
    removeQuietly(box, line.start, line.end);
    w->vbTabControl1->setSelectedTab(1);
}

void LoadGroupIntoWizard(long &position, long &offset)
{
    frmGroupWizard *w = DefaultInstance<frmGroupWizard>::Existing();
    if (!w)
        return;
    RichTextBox *box = w->FullGroup;
    const BoxLine line = lineAt(box, position - offset);
    const GroupLines::Member member = GroupLines::ParseMember(line.text);
    if (member.type >= 0)
        w->ItemType->setCurrentIndex(member.type);
    w->ItemName->setText(member.name);
    removeQuietly(box, line.start, line.end);
    box->SetSel(0, 0);
}

void InstallLineLoaders()
{
    modCommonMenus::PackageLineLoader.Install(LoadPackageIntoWizard);
    modCommonMenus::BonusLineLoader.Install(LoadBonusIntoWizard);
    modCommonMenus::GroupLineLoader.Install(LoadGroupIntoWizard);
}
