#pragma once
// What the package wizard needs of Edit Line and of the item-line loader,
// reached through hooks that those install, so that neither layer names the
// other.
//
// - WriteEditLineRange(text): writes text over the range Edit Line kept for
//   the wizard it left open, in the document Edit Line ran in (whichever
//   document is active now). Returns that document, with the new text
//   selected; null when it refused (having said why), and then nothing
//   changed. Until Edit Line installs it, every write is refused.
// - LoadItemIntoWizard(wizard, line, name control, second control or null):
//   fills the item wizard from one item line and shows it modally. Until the
//   loader is installed, the wizard is shown with its fields as they are.
#include <QString>
#include <functional>

class QDialog;
class QWidget;
class RichTextBox;

namespace modWizardHooks {

RichTextBox *RefuseEditLineWrite(const QString &text);

inline std::function<RichTextBox *(const QString &text)> WriteEditLineRange = RefuseEditLineWrite;

using ItemLineLoaderFunction =
    std::function<void(QDialog *wizard, QString &line, QWidget *nameControl, QWidget *secondControl)>;
inline ItemLineLoaderFunction LoadItemIntoWizard;

} // namespace modWizardHooks
