/*
 * Edits a string without line breaks, held as code points, with a caret and an anchor as indices
 * into it; the range between them is the selection. User edits end in Changed, which copies the
 * text to the label and then tells listeners. ActivateInputField only selects the object in the
 * EventSystem, and the field is focused from OnSelect on; deselecting, Enter, Escape and disabling
 * all go through DeactivateInputField. Hit testing and caret drawing use the label's layout, so
 * label and field must hold the same characters.
 */
#include "engine/ui/widgets/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/Utf8.h"

namespace kestrel::engine {

std::string InputField::GetText() const { return utf8::Encode(text); }

void InputField::SetTextWithoutNotify(const std::string& s) {
    // The text passes the same filter as typing, so "12a3" in an integer field becomes "123".
    text = Filter(utf8::Decode(s));
    // The caret keeps its index unless the new text is shorter, and any selection is dropped.
    caret = anchor = std::min<int>(caret, int(text.size()));
    RefreshDisplay();
}

void InputField::SetText(const std::string& s) {
    std::u32string before = text;
    SetTextWithoutNotify(s);
    // Compared after filtering, so a string that filters down to the present text raises no event.
    if (text != before) onValueChanged.Invoke(GetText());
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(0, limit);
    // Zero means no limit. Cutting goes through SetText, so listeners hear of the shorter text.
    if (characterLimit > 0 && int(text.size()) > characterLimit) SetText(utf8::Encode(text.substr(0, characterLimit)));
}

void InputField::SetTextComponent(Text* t) {
    textComponent.Reset(t);
    RefreshDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder.Reset(g);
    RefreshDisplay();
}

// `at` is the index the character would be inserted at, and `current` is the text without it.
bool InputField::Accepts(char32_t c, int at, const std::u32string& current) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters; one line only
    switch (contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber:
            // A digit may not go in front of a leading minus: "-5" with the caret at 0 refuses 3,
            // which would give "3-5".
            if (c >= U'0' && c <= U'9') return !(at == 0 && !current.empty() && current[0] == U'-');
            return c == U'-' && at == 0 && (current.empty() || current[0] != U'-');
        case ContentType::DecimalNumber:
            if (c >= U'0' && c <= U'9') return !(at == 0 && !current.empty() && current[0] == U'-');
            if (c == U'-') return at == 0 && (current.empty() || current[0] != U'-');
            // Point and comma count as the same separator, so "1,5" takes neither a second comma
            // nor a point.
            if (c == U'.' || c == U',')
                return current.find(U'.') == std::u32string::npos && current.find(U',') == std::u32string::npos;
            return false;
    }
    return false;
}

std::u32string InputField::Filter(const std::u32string& in) const {
    std::u32string out;
    for (char32_t c : in) {
        if (characterLimit > 0 && int(out.size()) >= characterLimit) break;
        // Each character is judged against what has been kept so far, so refused ones use up
        // neither the limit nor the first position.
        if (Accepts(c, int(out.size()), out)) out.push_back(c);
    }
    return out;
}

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.Get()) t->SetText(utf8::Encode(text));
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::Changed() {
    // The label is updated first, so listeners find it showing the new text.
    RefreshDisplay();
    onValueChanged.Invoke(GetText());
}

void InputField::SetCaretPosition(int position) { MoveCaret(position, false); }

void InputField::MoveCaret(int to, bool extend) {
    // Clamping lets callers pass caret - 1 or caret + 1 at either end of the text.
    caret = std::clamp(to, 0, int(text.size()));
    // When extending, the anchor stays put and the selection reaches from it to the caret.
    if (!extend) anchor = caret;
    focusTime = Engine::Get().GetTime().time;  // the caret shows at once after a move
}

void InputField::SelectAll() {
    anchor = 0;
    caret = int(text.size());
}

// Raises no event; callers follow up with Changed once their edit is complete.
void InputField::DeleteSelection() {
    int s = SelectionStart(), e = SelectionEnd();
    text.erase(size_t(s), size_t(e - s));
    caret = anchor = s;
}

void InputField::Insert(const std::u32string& chars) {
    // A replaced selection counts as a change even if every new character is then refused. However
    // many characters arrive, listeners are called once.
    bool changed = HasSelection();
    if (changed) DeleteSelection();
    for (char32_t c : chars) {
        if (characterLimit > 0 && int(text.size()) >= characterLimit) break;
        // Refused characters are skipped, and later ones still get their chance.
        if (!Accepts(c, caret, text)) continue;
        text.insert(text.begin() + caret, c);
        caret = anchor = caret + 1;
        changed = true;
    }
    if (changed) Changed();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Get().SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the calls below, so a deselect they may bring about returns at the top and
    // onEndEdit is not sent twice.
    focused = false;
    anchor = caret;
    EventSystem::Get().RequestTextInput(false);
    onEndEdit.Invoke(GetText());
    // Checked after onEndEdit because a listener may have selected another object, which must stay
    // selected.
    if (EventSystem::Get().SelectedGameObject() == GetGameObject()) EventSystem::Get().SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
    if (focused || !IsInteractable()) return;
    focused = true;
    MoveCaret(int(text.size()), false);
    EventSystem::Get().RequestTextInput(true);
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    // Read before activating, since that may already set `focused`.
    bool wasFocused = focused;
    ActivateInputField();
    // The first tap focuses with the caret at the end; later taps place it.
    if (wasFocused) MoveCaret(CharIndexAt(eventData.position), false);
}

void InputField::OnBeginDrag(PointerEventData& eventData) {
    // The anchor belongs where the pointer went down, not where it has moved to by the time the
    // drag is recognised. OnDrag then extends from there.
    if (focused) MoveCaret(CharIndexAt(eventData.pressPosition), false);
}

void InputField::OnDrag(PointerEventData& eventData) {
    if (focused) MoveCaret(CharIndexAt(eventData.position), true);
}

void InputField::OnTextInput(std::string_view s) {
    if (!focused) return;
    Insert(utf8::Decode(s));
}

void InputField::OnKey(UiKey key, KeyModifiers mods) {
    if (!focused) return;
    int n = int(text.size());
    switch (key) {
        case UiKey::Backspace:
            if (HasSelection()) {
                DeleteSelection();
                Changed();
            } else if (caret > 0) {
                text.erase(size_t(caret - 1), 1);
                caret = anchor = caret - 1;
                Changed();
            }
            break;
        case UiKey::Delete:
            if (HasSelection()) {
                DeleteSelection();
                Changed();
            } else if (caret < n) {
                // The caret stays, as the following characters move up to it.
                text.erase(size_t(caret), 1);
                Changed();
            }
            break;
        case UiKey::Left:
            // Without shift an arrow key only collapses the selection to its edge: with 2 to 5
            // selected, Left puts the caret at 2.
            if (HasSelection() && !mods.shift)
                MoveCaret(SelectionStart(), false);
            else
                MoveCaret(caret - 1, mods.shift);
            break;
        case UiKey::Right:
            if (HasSelection() && !mods.shift)
                MoveCaret(SelectionEnd(), false);
            else
                MoveCaret(caret + 1, mods.shift);
            break;
        case UiKey::Home:
        case UiKey::Up: MoveCaret(0, mods.shift); break;
        case UiKey::End:
        case UiKey::Down: MoveCaret(n, mods.shift); break;
        case UiKey::A:
            if (mods.control) SelectAll();
            break;
        case UiKey::Enter:
            // onSubmit comes before onEndEdit, while the field still has focus.
            onSubmit.Invoke(GetText());
            DeactivateInputField();
            break;
        case UiKey::Escape: DeactivateInputField(); break;
        default: break;
    }
}

int InputField::CharIndexAt(const Vector2& screenPoint) const {
    Text* t = textComponent.Get();
    RectTransform* rt = t ? t->GetRectTransform() : nullptr;
    if (!rt) return int(text.size());
    const TextLayoutResult& layout = t->Layout();
    if (layout.lines.empty()) return 0;
    Vector2 p = rt->ScreenToLocal(screenPoint);
    // The line whose baseline is nearest, then the nearest gap between characters.
    const TextLine* line = &layout.lines.front();
    for (const TextLine& l : layout.lines)
        if (std::abs(l.baseline - p.y) < std::abs(line->baseline - p.y)) line = &l;
    // Starts with the gap before the line's first character; each glyph then offers the gap after
    // it. With glyphs 10 wide from x = 0, a tap at 14 is 4 from the gap at 10 and 6 from the one
    // at 20, so the index is 1. A tie keeps the earlier gap.
    int best = line->firstChar;
    float bestDistance = std::abs(p.x - line->x);
    for (int g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g) {
        const LaidOutGlyph& glyph = layout.glyphs[g];
        float after = glyph.x + glyph.advance;
        if (std::abs(p.x - after) < bestDistance) {
            bestDistance = std::abs(p.x - after);
            best = glyph.charIndex + 1;
        }
    }
    return std::clamp(best, 0, int(text.size()));
}

void InputField::Draw(UiMeshBuilder& mesh) const {
    Text* t = textComponent.Get();
    RectTransform* rt = t ? t->GetRectTransform() : nullptr;
    if (!focused || !rt || !t->IsActiveAndEnabled()) return;
    const TextLayoutResult& layout = t->Layout();
    auto font = t->GetFont();
    if (!font) return;
    float size = t->EffectiveFontSize();
    // Both are added to the baseline, so the descender is expected as a negative number.
    float ascent = font->Ascender(size), descent = font->Descender(size);
    Rect area = rt->LocalRect();

    // x of the gap before character `i` on its line, and that line.
    auto xAt = [&](int i, const TextLine*& onLine) {
        // An index on none of the kept lines, as after truncation, uses the last line.
        onLine = layout.lines.empty() ? nullptr : &layout.lines.back();
        // At a wrap one line's endChar equals the next line's firstChar. The first match wins, so
        // the caret shows at the end of the upper line.
        for (const TextLine& l : layout.lines)
            if (i >= l.firstChar && i <= l.endChar) {
                onLine = &l;
                break;
            }
        if (!onLine) return area.x;
        for (int g = onLine->firstGlyph; g < onLine->firstGlyph + onLine->glyphCount; ++g) {
            const LaidOutGlyph& glyph = layout.glyphs[g];
            if (glyph.charIndex == i) return glyph.x;
            if (glyph.charIndex + 1 == i) return glyph.x + glyph.advance;
        }
        return onLine->x;
    };

    // Layout positions are in the label's own space, so the quads need its transform and not the
    // field's.
    mesh.SetTransform(t->GetTransform()->LocalToWorldMatrix());
    mesh.SetTexture(nullptr);
    if (HasSelection()) {
        Color32 c = mesh.Tinted(selectionColor);
        const TextLine *l0 = nullptr, *l1 = nullptr;
        float x0 = xAt(SelectionStart(), l0), x1 = xAt(SelectionEnd(), l1);
        if (l0 && l0 == l1)
            mesh.AddQuad(Rect::MinMax(x0, l0->baseline + descent, x1, l0->baseline + ascent), {0, 0}, {1, 1}, c);
        // A selection takes the place of the blinking caret.
        return;
    }
    float now = Engine::Get().GetTime().time;
    // At 0.3 s after the last caret move it shows, at 0.7 s it is hidden, and at 1.2 s it shows
    // again.
    if (std::fmod(now - focusTime, 1.f) >= 0.5f) return;  // on for the first half of every second
    const TextLine* line = nullptr;
    float x = xAt(caret, line);
    // With no line kept, the caret stands where the first line of top-aligned text would.
    float baseline = line ? line->baseline : area.yMax() - ascent;
    mesh.AddQuad(Rect::MinMax(x, baseline + descent, x + 1.f, baseline + ascent), {0, 0}, {1, 1}, mesh.Tinted(caretColor));
}

}  // namespace kestrel::engine
