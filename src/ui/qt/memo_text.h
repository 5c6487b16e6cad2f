#pragma once
// A memo keeps its exact text (CR LF line ends, as appended) beside the widget, which shows the
// same lines with LF ends. Every line end of the kept text is one line end on screen, so line
// counts and first-line deletion stay in step without re-reading the widget.
#include <string>
#include <string_view>

namespace zm {

struct QtControl;

// The on-screen form of `appended` when it follows `before`: CR LF, CR and LF become LF, and a LF
// that completes a CR ending `before` (already shown as a line end) is dropped.
std::string MemoDisplayPiece(std::string_view before, std::string_view appended);
// The kept form of text the user typed into the widget: LF becomes CR LF.
std::string MemoFromDisplay(std::string_view display);

// Lines as SplitMemoLines counts them, without building them: each CR LF, CR or LF ends one, and
// text after the last line end is one more.
int MemoLineCount(std::string_view text);

void MemoSetText(QtControl& memo, std::string_view text);
void MemoAppend(QtControl& memo, std::string_view text);
void MemoDeleteFirstLine(QtControl& memo);

}  // namespace zm
