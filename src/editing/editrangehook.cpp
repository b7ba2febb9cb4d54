/*
 * Default WriteBackEditRange: until it is replaced, it explains that nothing was written and
 * returns null.
 */
#include "editing/editrangehook.h"

#include "platform/msgbox.h"

namespace modFunctions {

RichTextBox *RefuseEditRangeWrite(const QString &)
{
    platform::MsgBox(QStringLiteral("The place of this entry in its document is not known. "
                                    "It was not written back."),
                     platform::vbExclamation);
    return nullptr;
}

} // namespace modFunctions
