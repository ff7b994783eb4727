#pragma once
// The program's resources (dialog templates, menus, icons, cursors) are
// compiled into it. Call once before the kit looks any of them up.
namespace quelmar {

void InitResources();

}  // namespace quelmar
