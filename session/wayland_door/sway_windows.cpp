/*
 * Reads sway's JSON with json-glib and picks out views, the containers that carry a process id.
 * Each public function makes its own parser, which owns the whole document, so nodes and objects
 * are borrowed and only copied values leave the function. Tree replies and window events share the
 * same test for a view, while text that does not parse to an object yields an empty list, none or
 * false.
 */
#include "session/wayland_door/sway_windows.h"

#include <json-glib/json-glib.h>

#include <memory>

namespace {

using Parser = std::unique_ptr<JsonParser, decltype(&g_object_unref)>;

// The document's top object; none for text that is no JSON object.
JsonObject* topObject(const Parser& parser, const std::string& json) {
    // The object returned belongs to the parser and must not be used after it is freed.
    if (!json_parser_load_from_data(parser.get(), json.data(), static_cast<gssize>(json.size()), nullptr))
        return nullptr;
    JsonNode* root = json_parser_get_root(parser.get());
    return root && JSON_NODE_HOLDS_OBJECT(root) ? json_node_get_object(root) : nullptr;
}

// Gives 0 for a member that is missing, null or not an integer, so a null "window" becomes X
// window 0.
long longMember(JsonObject* object, const char* name) {
    JsonNode* node = json_object_get_member(object, name);
    return node && JSON_NODE_HOLDS_VALUE(node) && json_node_get_value_type(node) == G_TYPE_INT64
               ? json_node_get_int(node)
               : 0;
}

// A container that shows a program's surface: it has a process.
std::optional<SwayView> view(JsonObject* node) {
    // Containers without a process, such as workspaces, read as 0 and stop here.
    const long pid = longMember(node, "pid");
    if (pid <= 0) return std::nullopt;
    return SwayView{longMember(node, "id"), static_cast<pid_t>(pid),
                    static_cast<unsigned long>(longMember(node, "window"))};
}

// Depth first, a node before its children, with tiled children ahead of floating ones. A node that
// is no view is still searched, since views lie beneath it.
void walk(JsonObject* node, std::vector<SwayView>& views) {
    if (const auto found = view(node)) views.push_back(*found);
    for (const char* kind : {"nodes", "floating_nodes"}) {
        JsonNode* children = json_object_get_member(node, kind);
        if (!children || !JSON_NODE_HOLDS_ARRAY(children)) continue;
        JsonArray* array = json_node_get_array(children);
        for (guint i = 0; i < json_array_get_length(array); ++i) {
            JsonNode* child = json_array_get_element(array, i);
            if (JSON_NODE_HOLDS_OBJECT(child)) walk(json_node_get_object(child), views);
        }
    }
}

}  // namespace

std::vector<SwayView> treeViews(const std::string& json) {
    std::vector<SwayView> views;
    const Parser parser(json_parser_new(), g_object_unref);
    if (JsonObject* root = topObject(parser, json)) walk(root, views);
    return views;
}

std::optional<SwayWindowEvent> windowEvent(const std::string& json) {
    const Parser parser(json_parser_new(), g_object_unref);
    JsonObject* root = topObject(parser, json);
    if (!root) return std::nullopt;
    JsonNode* change = json_object_get_member(root, "change");
    JsonNode* container = json_object_get_member(root, "container");
    // The string type is checked first because the text is read from this node below.
    if (!change || json_node_get_value_type(change) != G_TYPE_STRING || !container ||
        !JSON_NODE_HOLDS_OBJECT(container))
        return std::nullopt;
    const auto found = view(json_node_get_object(container));
    if (!found) return std::nullopt;
    // The text is copied into the event before the parser frees it.
    return SwayWindowEvent{json_node_get_string(change), *found};
}

bool swaySucceeded(const std::string& json) {
    const Parser parser(json_parser_new(), g_object_unref);
    JsonObject* root = topObject(parser, json);
    if (!root) return false;
    JsonNode* success = json_object_get_member(root, "success");
    // Only a boolean true at the top level counts: {"success": 1} gives false, and so does
    // [{"success": true}], whose top is an array.
    return success && JSON_NODE_HOLDS_VALUE(success) && json_node_get_value_type(success) == G_TYPE_BOOLEAN &&
           json_node_get_boolean(success);
}
