/*
 * These functions decide, per property and direction, which control kinds have it. CheckAccess
 * asks both directions to choose its fatal message.
 */
#include "core/control_properties.h"

bool HasProperty(ControlKind kind, TextProperty property, Access access) {
  switch (property) {
    case TextProperty::Text:
      return kind == ControlKind::EditBox;
    case TextProperty::Address:
      return kind == ControlKind::BrowserPane && access == Access::Write;
    case TextProperty::RequestedWindow:
      return kind == ControlKind::BrowserPane && access == Access::Read;
  }
  // This is reached only for a property value outside the listed enumerators.
  return false;
}

bool HasProperty(ControlKind kind, IntegerProperty property, Access access) {
  switch (property) {
    case IntegerProperty::CurrentSelection:
      return kind == ControlKind::DropDownList && access == Access::Read;
    case IntegerProperty::Minimum:
    case IntegerProperty::Maximum:
      return kind == ControlKind::VerticalScrollBar && access == Access::Write;
    case IntegerProperty::Position:
      return kind == ControlKind::VerticalScrollBar && access == Access::Read;
    // Height and Top ignore the kind: any control reads Height and writes Top.
    case IntegerProperty::Height:
      return access == Access::Read;  // every kind
    case IntegerProperty::Top:
      return access == Access::Write;
  }
  return false;
}
