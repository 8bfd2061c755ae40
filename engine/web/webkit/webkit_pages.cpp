// The browser engine's module: web pages drawn by WebKitGTK, loaded by the engine at the first
// load of a web view (engine/web/web_module.h), so that the toolkit and the browser
// engine are mapped only into a run that shows a page. Each page is a WebKitWebView alone in
// a GtkOffscreenWindow of the page's size, so it renders into memory and never shows a window
// of its own; its picture is copied out when the window reports damage. GTK's main context is
// iterated once per frame (the pages' per-frame work), without blocking, so the pages load
// and paint as the game runs.
//
// The pages are web pages only: no access from a page to files, to other origins' data through
// file URLs, to the clipboard, the camera or the microphone; pages keep nothing on disk; the
// page processes run in WebKit's sandbox. Main-frame answers with an HTTP error status count
// as failed loads (and WebKit's own error page is never shown).
#include <SDL.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/web_module.h"
#include "engine/web/web_page.h"

namespace engine {

namespace {

// The engine's log, lent by the engine when it opens the module.
void (*log)(const char* format, ...) = nullptr;

// Enough for a page's bursts of messages at 60 frames a second without ever holding a frame
// up for long: what is not ready yet waits for the next frame.
constexpr int kMostDispatchesPerFrame = 64;

class WebKitPage final : public WebPage {
public:
    WebKitPage(WebPageClient& client, WebKitWebContext* context);
    ~WebKitPage() override;

    void load(const std::string& url) override;
    void reload() override;
    void evaluate(const std::string& script, ScriptResult done) override;
    void resize(int width, int height) override;
    void setFocusable(bool focusable) override;
    void pointer(PointerPhase phase, double x, double y) override;
    bool copyIfChanged(SDL_Surface* target) override;
    bool isBusy() const override;

private:
    struct ScriptCall {
        WebKitPage* page;
        ScriptResult done;
    };

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static void onProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self);
    static gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer);
    static gboolean onDamage(GtkWidget*, GdkEvent*, gpointer self);
    static void onScriptFinished(GObject* view, GAsyncResult* result, gpointer call);

    bool decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
    void decideResponse(WebKitResponsePolicyDecision* decision);
    // A page asked for again and again while its server is down fails the same way each
    // time: each line about it is logged once until the page loads.
    void logFailure(const std::string& line);

    WebPageClient& client_;
    GtkWidget* window_;
    WebKitWebView* view_;
    GCancellable* cancellable_;
    std::string requested_;
    std::vector<std::string> failuresLogged_;
    int pendingScripts_ = 0;
    bool changed_ = true;
    bool failed_ = false;
    bool buttonDown_ = false;
};

WebKitPage::WebKitPage(WebPageClient& client, WebKitWebContext* context)
    : client_(client), window_(gtk_offscreen_window_new()), cancellable_(g_cancellable_new()) {
    WebKitSettings* settings = webkit_settings_new();
    g_object_set(settings, "enable-javascript", TRUE, "allow-file-access-from-file-urls", FALSE,
                 "allow-universal-access-from-file-urls", FALSE, "allow-top-navigation-to-data-urls", FALSE,
                 "javascript-can-access-clipboard", FALSE, "javascript-can-open-windows-automatically", FALSE,
                 "enable-developer-extras", FALSE, "enable-media-stream", FALSE, "enable-webrtc", FALSE,
                 "enable-webgl", FALSE, nullptr);
    // Drawn in software: the picture is read back every change, and no display here has to
    // offer accelerated rendering.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
    g_object_unref(settings);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onProcessTerminated), this);
    g_signal_connect(view_, "permission-request", G_CALLBACK(onPermissionRequest), this);
    g_signal_connect(window_, "damage-event", G_CALLBACK(onDamage), this);
    gtk_widget_show_all(window_);
}

WebKitPage::~WebKitPage() {
    // Script results still to come find a cancelled call and leave this page alone.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void WebKitPage::load(const std::string& url) {
    failed_ = false;
    requested_ = url;
    webkit_web_view_load_uri(view_, url.c_str());
}

void WebKitPage::reload() {
    // A page whose first load failed has nothing to reload: it is asked for again.
    if (!webkit_web_view_get_uri(view_) || failed_) {
        load(requested_);
        return;
    }
    webkit_web_view_reload(view_);
}

void WebKitPage::evaluate(const std::string& script, ScriptResult done) {
    ++pendingScripts_;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, cancellable_, onScriptFinished,
                                        new ScriptCall{this, std::move(done)});
}

void WebKitPage::onScriptFinished(GObject* view, GAsyncResult* result, gpointer data) {
    std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        g_error_free(error);
        return;
    }
    --call->page->pendingScripts_;
    std::string text;
    if (value) {
        if (!jsc_value_is_undefined(value)) {
            gchar* printed = jsc_value_to_string(value);
            text = printed ? printed : "";
            g_free(printed);
        }
        g_object_unref(value);
    }
    if (error) {
        log("WebView: script failed: %s", error->message);
        g_error_free(error);
    }
    if (call->done) call->done(value != nullptr, text);
}

void WebKitPage::resize(int width, int height) {
    gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    changed_ = true;
}

void WebKitPage::setFocusable(bool focusable) { gtk_widget_set_can_focus(GTK_WIDGET(view_), focusable); }

void WebKitPage::pointer(PointerPhase phase, double x, double y) {
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view_));
    if (!target) return;
    GdkDevice* mouse = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(view_))));
    const auto send = [&](GdkEventType type) {
        GdkEvent* event = gdk_event_new(type);
        if (type == GDK_MOTION_NOTIFY) {
            event->motion.window = GDK_WINDOW(g_object_ref(target));
            event->motion.x = x;
            event->motion.y = y;
            event->motion.time = GDK_CURRENT_TIME;
            event->motion.state = buttonDown_ ? GDK_BUTTON1_MASK : 0;
        } else {
            event->button.window = GDK_WINDOW(g_object_ref(target));
            event->button.x = x;
            event->button.y = y;
            event->button.button = 1;
            event->button.time = GDK_CURRENT_TIME;
            event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        }
        gdk_event_set_device(event, mouse);
        gtk_widget_event(GTK_WIDGET(view_), event);
        gdk_event_free(event);
    };
    // The pointer first moves to where it presses or lets go, as a real mouse would.
    send(GDK_MOTION_NOTIFY);
    if (phase == PointerPhase::PRESSED) {
        if (gtk_widget_get_can_focus(GTK_WIDGET(view_))) gtk_widget_grab_focus(GTK_WIDGET(view_));
        send(GDK_BUTTON_PRESS);
        buttonDown_ = true;
    } else if (phase == PointerPhase::RELEASED && buttonDown_) {
        send(GDK_BUTTON_RELEASE);
        buttonDown_ = false;
    }
}

bool WebKitPage::copyIfChanged(SDL_Surface* target) {
    if (!changed_) return false;
    cairo_surface_t* drawn = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window_));
    if (!drawn) return false;
    changed_ = false;
    // Both are 32-bit ARGB in native byte order; a page is opaque, so premultiplied alpha
    // changes nothing that shows.
    cairo_surface_t* into = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                                                CAIRO_FORMAT_ARGB32, target->w, target->h, target->pitch);
    cairo_t* painter = cairo_create(into);
    cairo_set_operator(painter, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(painter, drawn, 0, 0);
    cairo_paint(painter);
    cairo_destroy(painter);
    cairo_surface_flush(into);
    cairo_surface_destroy(into);
    return true;
}

bool WebKitPage::isBusy() const { return pendingScripts_ > 0 || webkit_web_view_is_loading(view_); }

gboolean WebKitPage::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        page->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), false);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        page->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), true);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
        page->decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        return TRUE;
    }
    return FALSE;
}

bool WebKitPage::decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string url = uri ? uri : "";
    const bool allowed = client_.pageShouldStartLoading(url);
    // A page never opens a window of its own: a link meant for one opens here, if at all.
    if (allowed && !newWindow) {
        webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
        return true;
    }
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (allowed) load(url);
    return allowed;
}

void WebKitPage::decideResponse(WebKitResponsePolicyDecision* decision) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const bool mainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
    if (mainFrame && webkit_uri_response_get_status_code(response) >= 400) {
        const char* uri = webkit_uri_response_get_uri(response);
        logFailure("WebView: " + std::string(uri ? uri : "") + " answered " +
                   std::to_string(webkit_uri_response_get_status_code(response)));
        // Refusing the answer ends the load as failed.
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        return;
    }
    webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
}

void WebKitPage::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    if (event == WEBKIT_LOAD_STARTED) page->failed_ = false;
    if (event != WEBKIT_LOAD_FINISHED || page->failed_) return;
    page->failuresLogged_.clear();
    const char* uri = webkit_web_view_get_uri(view);
    page->client_.pageDidFinishLoading(uri ? uri : "");
}

gboolean WebKitPage::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    page->failed_ = true;
    // A load that another replaced did not fail; the newer one reports for itself.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return TRUE;
    page->logFailure("WebView: " + std::string(uri ? uri : "") + " failed: " + error->message);
    page->client_.pageDidFailLoading(uri ? uri : "");
    // TRUE: no error page of WebKit's own.
    return TRUE;
}

void WebKitPage::onProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self) {
    auto* page = static_cast<WebKitPage*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    log("WebView: the page process of %s ended", uri ? uri : "");
    page->failed_ = true;
    page->client_.pageDidFailLoading(uri ? uri : "");
}

void WebKitPage::logFailure(const std::string& line) {
    if (std::find(failuresLogged_.begin(), failuresLogged_.end(), line) != failuresLogged_.end()) return;
    failuresLogged_.push_back(line);
    log("%s", line.c_str());
}

gboolean WebKitPage::onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
}

gboolean WebKitPage::onDamage(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<WebKitPage*>(self)->changed_ = true;
    return FALSE;
}

void iterateMainContext() {
    for (int i = 0; i < kMostDispatchesPerFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

}  // namespace

}  // namespace engine

// The one name the module exports; everything else stays inside it.
extern "C" __attribute__((visibility("default"))) bool openWebPages(const engine::WebModuleHost& host,
                                                                     engine::WebModulePages& pages) {
    engine::log = host.log;
    // The game's own number formats stay as they are whatever the desktop's language.
    gtk_disable_setlocale();
    // Off-screen pages have no one to read them out. NO_AT_BRIDGE keeps the toolkit here from
    // looking for the desktop's accessibility bus. The page processes get a bus address from the
    // browser engine instead (in the sandbox, the path of a proxy that runs only when there is a
    // bus) and each warns when it cannot connect; an empty address set here is the one they get,
    // and they connect to none.
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    g_setenv("WEBKIT_A11Y_BUS_ADDRESS", "", FALSE);
    if (!gtk_init_check(nullptr, nullptr)) {
        engine::log("WebView: no display for web pages; web views stay empty");
        return false;
    }
    // One private context for the run: nothing a page stores outlives it.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    pages.makePage = [context](engine::WebPageClient& client) {
        return std::make_unique<engine::WebKitPage>(client, context);
    };
    pages.eachFrame = engine::iterateMainContext;
    return true;
}
