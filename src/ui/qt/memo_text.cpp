/*
 * Converts memo text between its kept form, with line ends exactly as the logic gave them, and the
 * LF-only form the QPlainTextEdit shows, and keeps a QtControl's text and its widget in step.
 * Setting, appending and deleting the first line each change memo.text first and then make the
 * matching edit in the widget, with memo.muted raised around that widget change. Appending
 * converts only the new piece, using the kept text before it to decide whether a leading LF
 * completes a CR that is already on screen.
 */
#include "ui/qt/memo_text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "ui/qt/form_store.h"
#include "ui/qt/qt_text.h"

namespace zm {

std::string MemoDisplayPiece(std::string_view before, std::string_view appended) {
    std::string out;
    out.reserve(appended.size());
    std::size_t i = 0;
    // A LF that completes a CR ending the kept text is skipped, since that CR already became a
    // line end on screen; before "a\r" and appended "\nb" give "b".
    if (!before.empty() && before.back() == '\r' && !appended.empty() && appended[0] == '\n') i = 1;
    for (; i < appended.size(); ++i) {
        char ch = appended[i];
        // Each CR becomes a LF, and a LF right after it is consumed, so "x\r\ny\rz" comes out as
        // "x\ny\nz".
        if (ch == '\r') {
            out += '\n';
            if (i + 1 < appended.size() && appended[i + 1] == '\n') ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

std::string MemoFromDisplay(std::string_view display) {
    std::string out;
    // Reserves one extra byte per sixteen as a guess at the number of line ends; the string still
    // grows past it when there are more.
    out.reserve(display.size() + display.size() / 16);
    for (char ch : display) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

int MemoLineCount(std::string_view text) {
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        ++lines;
        // A CR LF pair counts once, so "a\r\nb\n" has two line ends.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    // Text after the last line end is one more line: "a\r\nb" gives 2, "a\r\n" gives 1, "" gives
    // 0.
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++lines;
    return lines;
}

namespace {

QPlainTextEdit* Edit(QtControl& memo) {
    return qobject_cast<QPlainTextEdit*>(memo.widget);
}

void ScrollToEnd(QPlainTextEdit* edit) {
    QScrollBar* bar = edit->verticalScrollBar();
    bar->setValue(bar->maximum());
}

}  // namespace

void MemoSetText(QtControl& memo, std::string_view text) {
    memo.text = text;
    QPlainTextEdit* edit = Edit(memo);
    if (!edit) return;
    ++memo.muted;
    // An empty `before` makes the whole text convert, including a leading LF.
    edit->setPlainText(ToQString(MemoDisplayPiece({}, text)));
    --memo.muted;
}

void MemoAppend(QtControl& memo, std::string_view text) {
    // The piece is worked out before memo.text grows, so `before` is still the old text.
    const std::string piece = MemoDisplayPiece(memo.text, text);
    memo.text += text;
    QPlainTextEdit* edit = Edit(memo);
    // The kept text is updated even without a widget; an empty piece, such as a lone LF completing
    // a CR, needs no widget edit.
    if (!edit || piece.empty()) return;
    ++memo.muted;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQString(piece));
    ScrollToEnd(edit);
    --memo.muted;
}

void MemoDeleteFirstLine(QtControl& memo) {
    std::string& t = memo.text;
    // The first line ends at the first CR or LF; a CR LF pair is erased as one line end.
    std::size_t end = t.find_first_of("\r\n");
    if (end == std::string::npos) {
        // No line end means the whole text is one line, so clearing it empties both the kept text
        // and the widget.
        MemoSetText(memo, {});
        return;
    }
    if (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
    t.erase(0, end + 1);
    QPlainTextEdit* edit = Edit(memo);
    if (!edit) return;
    ++memo.muted;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);
    // Each kept line end is one block boundary on screen, so selecting the first block through the
    // start of the next matches the kept erase; on the last block there is no next one and the
    // selection runs to the end.
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    --memo.muted;
}

}  // namespace zm
