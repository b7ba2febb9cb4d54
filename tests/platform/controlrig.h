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

struct ControlRig : platform::ControlHost
{
    platform::PlainTextView view;
    platform::LineLooks looks;
    platform::TextStore store{view.document(), looks, this};
    platform::Protection prot{store, looks};
    platform::TextEdits edits{store, looks, prot, *this};
    platform::LooksDisplay display{view, store, looks};
    platform::EditBlocks blocks{store, looks, *this};
    platform::Formats formats{store, looks, prot, *this};
    long selStart = 0, selEnd = 0;
    int fits = 0;
    int changes = 0;   // Change notifications raised
    bool owed = false;

    // The whole-text look, when given, is set before the text.
    explicit ControlRig(const QString &text, std::optional<QRgb> base = std::nullopt)
    {
        if (base)
            looks.setBase(*base, false, false);
        edits.setText(text);
        changes = 0;
    }

    // The selection is kept, never shown; repaints go to the display.
    void selection(long &start, long &end) const override
    {
        start = selStart;
        end = selEnd;
    }
    void keepSelection(long start, long end) override
    {
        selStart = start;
        selEnd = end;
    }
    bool selectionDeferred() const override { return true; }
    void showSelection() override {}
    void setViewCursor(const QTextCursor &cursor) override { view.setTextCursor(cursor); }
    void oweChange() override { owed = true; }
    void raiseChange() override
    {
        if (owed && store.ownWrites() == 0 && !store.inBatch()) {
            owed = false;
            ++changes;
        }
    }
    void looksChanged() override { display.displayChanged(); }
    void needDocument() override
    {
        edits.releaseText();
        store.flushRewrites();
    }
    void setViewFont(const QFont &font) override { view.setFont(font); }
    QColor viewTextColor() const override { return view.palette().color(QPalette::Text); }
    void setViewTextColor(const QColor &color) override
    {
        QPalette pal = view.palette();
        pal.setColor(QPalette::Text, color);
        view.setPalette(pal);
    }
    void fitField() override
    {
        if (edits.singleLine())
            ++fits;
    }
};
