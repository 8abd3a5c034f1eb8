// G_DEFINE_TYPE for our warnings: its expansion casts the C way.
#pragma once
#include <glib-object.h>

#define FH_DEFINE_TYPE(TypeName, type_name, PARENT_TYPE)                                  \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wold-style-cast\"") \
        G_DEFINE_TYPE(TypeName, type_name, PARENT_TYPE) _Pragma("GCC diagnostic pop")
