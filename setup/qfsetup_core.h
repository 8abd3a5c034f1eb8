// Everything the command line and the setup window share.
#pragma once
#include "shelf/argument_file.h"
#include "setup/desktop_entry.h"
#include "setup/icon_convert.h"
#include "setup/icon_theme.h"
#include "setup/password_rules.h"
#include "setup/preview.h"
#include "setup/program_entry.h"
#include "setup/shelf.h"
#include "setup/shelf_check.h"
#include "setup/shelf_edit.h"
#include "shelf/shelf_folder.h"
#include "setup/shelf_save.h"
