// A picker over the icon theme's names: a search field above a list.
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <string>

// Opens the picker over parent; done gets the chosen icon name, once, and
// only when one was chosen.
void pickThemeIcon(GtkWindow* parent, std::function<void(const std::string&)> done);
