#pragma once

namespace quillmere {

// What screen readers are told of a template dialog's controls, on every
// platform (AT-SPI and UI Automation are fed from the same interfaces):
// radio buttons as radio buttons with their checked state, whatever their
// exclusivity, and each one inside the group box whose frame holds it, named
// by that box, as if the box were its parent widget. Idempotent.
void installDialogAccessibility();

} // namespace quillmere
