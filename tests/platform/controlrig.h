#pragma once
// The rich-edit control's parts over a plain view, wired as the control wires
// them, for the tests of one part at a time: the selection is selStart and
// selEnd, and a one-line field's refits are counted.
#include <QPlainTextEdit>
#include <QString>
#include <optional>

#include "platform/editblocks.h"
#include "platform/formats.h"
#include "platform/linelooks.h"
#include "platform/looksdisplay.h"
#include "platform/protection.h"
#include "platform/textedits.h"
#include "platform/textstore.h"
#include "platform/textview.h"

struct ControlRig
{
    platform::PlainTextView view;
    platform::LineLooks looks;
    platform::TextStore store{view.document(), looks};
    platform::Protection prot{view.document(), store, looks};
    platform::EditState state;
    platform::TextEdits edits{view.document(), store, looks, prot, state};
    platform::LooksDisplay display{view, store, looks, edits, state};
    platform::EditBlocks blocks{&view, store, looks, prot, state, edits, display};
    platform::Formats formats{&view, store, looks, prot, state, edits, display, blocks};
    long selStart = 0, selEnd = 0;
    int fits = 0;

    // The whole-text look, when given, is set before the text.
    explicit ControlRig(const QString &text, std::optional<QRgb> base = std::nullopt)
    {
        if (base)
            looks.setBase(*base, false, false);
        store.setHooks([this] { blocks.releaseText(); }, [this] { edits.flushRewrites(); });
        edits.setHooks({[] { return true; }, [] {}, [] {}, [] {}, [] {}, [this] { blocks.releaseText(); }});
        blocks.setHooks({[] { return false; }, [] { return true; }, [] {}, [] {},
                         [this](int a, int b) { formats.protect(a, b, true); }, [] {},
                         [] { return false; }});
        formats.setHooks({[this](long &s, long &e) {
                              s = selStart;
                              e = selEnd;
                          },
                          [this] { ++fits; }});
        edits.setText(text);
    }
};
