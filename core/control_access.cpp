// Reading and writing controls' properties: fatal, with what went wrong,
// when a handler and a window's definition disagree.
#include <algorithm>
#include <string>

#include "core/host.h"

// NoSuchControl is declared [[noreturn]], because Fatal never returns, so code after any call to
// it runs only when the control was found.
void NoSuchControl(const ControlName& control) {
  TheHost().Fatal(Text("控件不存在：" + std::string(control.name)));
}

// thisWay means the kind has the property in the asked direction, and otherWay means it has it in
// the opposite one. Reading Address on a browser pane gives false and true, so the message says
// the property can only be written. Reading Text on a drop-down list gives false and false, which
// is reported as no such control.
void Host::CheckAccess(const ControlName& control, bool thisWay, bool otherWay, Access access) {
  if (thisWay) return;
  if (!otherWay) NoSuchControl(control);
  // The control has the property, the other way round.
  const std::string rule = access == Access::Read ? "控件属性只能写入：" : "控件属性只能读取：";
  Fatal(Text(rule + std::string(control.name)));
}

template <typename Property>
void Host::CheckAccess(const ControlName& control, Property property, Access access) {
  const auto& controls = control.window.controls;
  const auto found = std::ranges::find(controls, control.name, &ControlDefinition::name);
  // found is dereferenced below only because both failures here end in NoSuchControl, which does
  // not return.
  if (!IsWindowOpen(control.window) || found == controls.end()) NoSuchControl(control);
  // The opposite direction is asked too, so that a wrong direction is told apart from a missing
  // property.
  const Access otherWay = access == Access::Read ? Access::Write : Access::Read;
  CheckAccess(control, HasProperty(found->kind, property, access),
              HasProperty(found->kind, property, otherWay), access);
}

// Each accessor checks first: the host's Read/WriteControl steps assume an open window and a
// property that exists in that direction.
Text Host::ReadText(const ControlName& control, TextProperty property) {
  CheckAccess(control, property, Access::Read);
  return ReadControlText(control, property);
}

void Host::WriteText(const ControlName& control, TextProperty property, const Text& value) {
  CheckAccess(control, property, Access::Write);
  WriteControlText(control, property, value);
}

std::int32_t Host::ReadInteger(const ControlName& control, IntegerProperty property) {
  CheckAccess(control, property, Access::Read);
  return ReadControlInteger(control, property);
}

void Host::WriteInteger(const ControlName& control, IntegerProperty property, std::int32_t value) {
  CheckAccess(control, property, Access::Write);
  WriteControlInteger(control, property, value);
}
