/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking. Start sets up a
 * transfer and files it in the active list, but data moves only while Poll is called, so the owner
 * has to keep calling it. Poll collects the finished transfers, fills in status and error, frees
 * their curl handles and then runs the callbacks on its own thread. Replies are capped in size,
 * and a request begun over https may not be redirected to plain http.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include "engine/log.h"

namespace engine {

// Receiving end of one transfer. The body pointer leads into the response of the HttpTransfer that
// holds this sink, so the sink is of no use beyond that transfer.
struct HttpSink {
    std::string* body;
    size_t cap;
    bool over = false;
};

namespace {
HttpClient* g_http = nullptr;

size_t Collect(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<HttpSink*>(user);
    if (sink->body->size() + size * n > sink->cap) {
        // Curl reports the short count below as a plain write error; this flag lets Poll tell an
        // oversized reply from other failures.
        sink->over = true;
        return 0;  // ends the transfer
    }
    sink->body->append(data, size * n);
    return size * n;
}

bool IsHttps(const std::string& url) {
    return url.size() >= 8 && curl_strnequal(url.c_str(), "https://", 8);
}

// The path and query are cut off first, so an '@' in them is not taken for the end of a user name.
// The login part is then dropped, and a port stays in the result.
std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return host;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
}  // namespace

HttpClient::HttpClient() {
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // The newest client is the one Get() returns; the destructor clears the pointer only if no
    // later client has replaced it.
    g_http = this;
}

HttpClient::~HttpClient() {
    // Unfinished transfers are dropped without their callbacks. Each easy handle must leave the
    // multi handle before it is cleaned up, and the connect lists go after the handles that use
    // them.
    for (auto& [easy, t] : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    active_.clear();
    for (auto& [_, l] : connectLists_) curl_slist_free_all(static_cast<curl_slist*>(l));
    connectLists_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (g_http == this) g_http = nullptr;
}

HttpClient* HttpClient::Get() { return g_http; }

// Applies to requests started afterwards, as Start builds the list for each one. A second call for
// the same host and port replaces the address.
void HttpClient::SetConnectTo(const std::string& hostPort, const std::string& addressPort) {
    for (auto& [h, a] : connectTo_)
        if (h == hostPort) {
            a = addressPort;
            return;
        }
    connectTo_.push_back({hostPort, addressPort});
}

// Keys and values are escaped one by one, so separators inside them survive: a = "x y" and b =
// "1&2" become a=x%20y&b=1%262.
std::string HttpClient::Encode(const Form& fields) {
    std::string out;
    CURL* c = curl_easy_init();
    for (const auto& [k, v] : fields) {
        if (!out.empty()) out += '&';
        char* ek = curl_easy_escape(c, k.c_str(), static_cast<int>(k.size()));
        char* ev = curl_easy_escape(c, v.c_str(), static_cast<int>(v.size()));
        out += ek ? ek : "";
        out += '=';
        out += ev ? ev : "";
        curl_free(ek);
        curl_free(ev);
    }
    curl_easy_cleanup(c);
    return out;
}

std::shared_ptr<HttpTransfer> HttpClient::Get(const std::string& url, Callback done, float timeout) {
    return Start(url, nullptr, std::move(done), timeout);
}

std::shared_ptr<HttpTransfer> HttpClient::PostForm(const std::string& url, const Form& fields, Callback done,
                                                   float timeout) {
    std::string body = Encode(fields);
    return Start(url, &body, std::move(done), timeout);
}

// The callback normally comes from a later Poll. If no curl handle can be made, it runs here,
// before the caller has the returned transfer.
std::shared_ptr<HttpTransfer> HttpClient::Start(const std::string& url, const std::string* post, Callback done,
                                                float timeout) {
    auto t = std::make_shared<HttpTransfer>();
    t->url_ = url;
    t->callback_ = std::move(done);
    CURL* e = curl_easy_init();
    if (!e) {
        t->done_ = true;
        t->response_.error = "could not start the request";
        if (t->callback_) t->callback_(t->response_);
        return t;
    }
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that starts encrypted stays encrypted: no redirect down to plain http.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    // Seconds become milliseconds, so 2.5 gives 2500. Zero or a negative value selects the
    // default.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>((timeout > 0 ? timeout : kDefaultTimeout) * 1000));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    t->sink_ = std::make_shared<HttpSink>(HttpSink{&t->response_.body, maxBody_});
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t->sink_.get());
    // Lets curl refuse a reply whose announced length is too big, while Collect counts the bytes
    // that really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (post) {
        // Curl keeps the pointer to the post data instead of copying it, so the body has to live
        // in the transfer.
        t->post_ = *post;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->post_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->post_.size()));
    }
    curl_slist* connect = nullptr;
    for (const auto& [h, a] : connectTo_) connect = curl_slist_append(connect, (h + ":" + a).c_str());
    if (connect) {
        curl_easy_setopt(e, CURLOPT_CONNECT_TO, connect);
        // Curl does not copy this list either; it is kept by handle until the transfer ends.
        connectLists_[e] = connect;
    }
    t->easy_ = e;
    // This shared pointer keeps the transfer, and with it the buffers curl points to, alive even
    // if the caller drops the returned one.
    active_[e] = t;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    return t;
}

void HttpClient::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURL* e = m->easy_handle;
        auto it = active_.find(e);
        if (it == active_.end()) continue;
        // Holds the transfer past the erase from the active list below, since r refers into it.
        auto t = it->second;
        HttpResponse& r = t->response_;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.status);
        // The message must be read before the handle is removed from the multi handle, because
        // curl no longer guarantees it after that.
        const bool tooLarge = t->sink_->over || m->data.result == CURLE_FILESIZE_EXCEEDED;
        if (tooLarge) {
            r.error = "reply larger than " + std::to_string(maxBody_) + " bytes";
            r.body.clear();
        } else if (m->data.result == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(t->url_)) {
            // The first address was https and thus allowed, so the refused protocol is put down to
            // a redirect.
            r.error = "refused a redirect away from https";
        } else if (m->data.result != CURLE_OK) {
            r.error = curl_easy_strerror(m->data.result);
            if (m->data.result == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
        } else if (r.status >= 400) {
            // Curl counts a 404 as a successful transfer, so the status is checked here. The body
            // is kept, unlike for an oversized reply.
            r.error = "HTTP " + std::to_string(r.status);
        }
        r.ok = r.error.empty();
        t->done_ = true;
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), e);
        if (auto c = connectLists_.find(e); c != connectLists_.end()) {
            curl_slist_free_all(static_cast<curl_slist*>(c->second));
            connectLists_.erase(c);
        }
        curl_easy_cleanup(e);
        t->easy_ = nullptr;
        active_.erase(it);
        finished.push_back(t);
    }
    // Callbacks wait until the active list is no longer being worked on, so they can start new
    // requests.
    for (auto& t : finished) {
        // Only the host goes to the log: paths and queries can carry account data.
        if (!t->response_.ok) Log::Warning("http: request to " + HostOf(t->url_) + " failed: " + t->response_.error);
        if (t->callback_) {
            // Moved out so that whatever the callback captured is released after the call, even if
            // someone still holds the transfer.
            auto cb = std::move(t->callback_);
            cb(t->response_);
        }
    }
}

}  // namespace engine
