#pragma once
// The body-line loaders of the package, bonus and group wizards: the line at
// the caret of the wizard's body box (FullPackage, FullBonus, FullGroup) is
// read into the fields of the page that composes such lines, and leaves the
// box as one undo step of it (Undo in the box brings it back). Only that line
// is read and removed (for a package, the logical line with its continuation
// lines). They act on the open wizard of that name and do nothing without it.
// RegisterCompositeWizards installs them as modCommonMenus' line loaders.
#include <QString>

class QComboBox;
class QWidget;
struct PackageLineFields;

// frmPackWizard: the logical line at FullPackage's caret; its fields are
// found by object name.
void LoadPackageIntoWizard();
// Sets the package wizard's AddItemType or CreateItemType from an item
// text's prefix (choosing the attribute option of an attribute), as a user's
// choice would, so the page follows the type.
void SetPackageItemType(const QString &itemText, QComboBox *list);
// The fill step of LoadPackageIntoWizard: the parsed fields into the
// controls of form, then its page chosen.
void FillPackageWizard(QWidget *form, const PackageLineFields &fields);

// The line of FullBonus (FullGroup) that holds position - offset.
void LoadBonusIntoWizard(long &position, long &offset);
void LoadGroupIntoWizard(long &position, long &offset);

// Installs the loaders as modCommonMenus::PackageLineLoader, BonusLineLoader
// and GroupLineLoader.
void InstallLineLoaders();
