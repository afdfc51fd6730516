/*
 * Turns a skin into GTK style-sheet text. ColourSheet writes one rule per kind of widget and state
 * from the role colours, and ShapeSheet writes the font and corner radius when the skin has them.
 * Both build the text by appending "selector { declarations }" lines through Rule. They share no
 * state, so a caller may use either one or both, in any order.
 */
#include "engine/skin_style.h"

namespace skin {

namespace {

// Decimal components: {255,128,0} becomes "rgb(255,128,0)".
std::string Css(const Rgb& colour) {
  return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + ")";
}

void Rule(std::string& sheet, const char* selector, const std::string& declarations) {
  sheet += selector;
  sheet += " { " + declarations + " }\n";
}

}  // namespace

std::string ColourSheet(const Skin& skin) {
  auto background = [&skin](Role role) {
    // The theme's gradients would cover a plain background colour.
    return "background-color: " + Css(skin[role]) + "; background-image: none;";
  };
  // The leading space lets this follow a background declaration straight away.
  auto text = [&skin](Role role) { return " color: " + Css(skin[role]) + ";"; };

  std::string sheet;
  // The window's background is not combined with "background-image: none", unlike the controls set
  // through `background`. Its text colour is the default that unstyled labels inherit.
  Rule(sheet, "window, window.background",
       "background-color: " + Css(skin[Role::WindowBackground]) + ";" + text(Role::WindowText));
  Rule(sheet, "button", background(Role::ButtonNormal) + text(Role::ButtonText));
  Rule(sheet, "button:hover", background(Role::ButtonHover));
  Rule(sheet, "button:active, button:checked", background(Role::ButtonPressed));
  Rule(sheet, "button:disabled", background(Role::ButtonDisabled) + text(Role::ButtonDisabledText));
  Rule(sheet, "entry",
       background(Role::EntryBackground) + text(Role::EntryText) +
           " border-color: " + Css(skin[Role::EntryBorder]) + ";");
  // FocusMark serves here as the border of a focused entry and, further on, as the outline colour
  // of any focused widget.
  Rule(sheet, "entry:focus", "border-color: " + Css(skin[Role::FocusMark]) + ";");
  Rule(sheet, "combobox button.combo, combobox button.combo:hover",
       background(Role::ComboBackground) + text(Role::ComboText));
  Rule(sheet, "treeview.view, menu, .menu",
       background(Role::ComboListBackground) + text(Role::ComboListText));
  Rule(sheet, "treeview.view:selected, menu menuitem:hover",
       background(Role::ComboListSelected) + text(Role::ComboListSelectedText));
  Rule(sheet, "scrollbar, scrollbar trough", background(Role::ScrollTrough));
  Rule(sheet, "scrollbar slider", background(Role::ScrollSlider));
  Rule(sheet, "scrollbar slider:hover, scrollbar slider:active", background(Role::ScrollSliderHover));
  Rule(sheet, "frame > border", "border: 1px solid " + Css(skin[Role::GroupBoxBorder]) + ";");
  Rule(sheet, "*:focus", "outline-color: " + Css(skin[Role::FocusMark]) + ";");
  return sheet;
}

std::string ShapeSheet(const Skin& skin) {
  std::string sheet;
  if (skin.font) {
    // The family goes inside double quotes. ParseSkin admits only characters that cannot close the
    // quote or the rule.
    const std::string family = "font-family: \"" + skin.font->family + "\";";
    // The size is split into whole points and tenths: 95 gives "9.5pt", 120 gives "12.0pt".
    const std::string size = " font-size: " + std::to_string(skin.font->tenthsOfPoint / 10) + "." +
                             std::to_string(skin.font->tenthsOfPoint % 10) + "pt;";
    // The window passes the family on to labels the program left alone; the
    // size goes only to the controls' own text.
    Rule(sheet, "window", family);
    Rule(sheet, "button, button label, entry, combobox, combobox cellview, treeview", family + size);
  }
  if (skin.cornerRadius) {
    // One radius rounds buttons, entries, the combo's button and group frames alike.
    Rule(sheet, "button, entry, combobox button.combo, frame > border",
         "border-radius: " + std::to_string(*skin.cornerRadius) + "px;");
  }
  return sheet;
}

}  // namespace skin
