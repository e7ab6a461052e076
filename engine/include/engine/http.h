// HTTP from the frame loop: GET and form POST (application/x-www-form-urlencoded), the body
// kept as bytes (text or a picture), run through libcurl's multi interface and polled once per
// frame, so nothing ever blocks the loop. Each request has a timeout (15 s unless given) and ends
// in exactly one callback on the main thread: success is a completed transfer with a status
// below 400; a failure carries its reason (refused, timed out, HTTP 404, ...). Only http and
// https are spoken, also across redirects, and a request made over https is never redirected to
// plain http. A reply body larger than the cap (SetMaxBodyBytes, 8 MiB unless set) ends the
// request as a failure. For tests, a host:port can be sent to another address.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system.h"

namespace engine {

struct HttpSink;  // where a reply body is gathered, up to the cap

struct HttpResponse {
    bool ok = false;
    long status = 0;    // 0 when no reply came
    std::string body;   // bytes as received
    std::string error;  // why it failed; empty on success
};

/// A request in flight; a routine can poll done() each frame.
class HttpTransfer {
public:
    bool done() const { return done_; }
    const HttpResponse& response() const { return response_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
    std::function<void(const HttpResponse&)> callback_;
    void* easy_ = nullptr;
    std::string post_;
    std::shared_ptr<HttpSink> sink_;
};

class HttpClient : public System {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Form = std::vector<std::pair<std::string, std::string>>;
    static constexpr float kDefaultTimeout = 15;
    static constexpr size_t kDefaultMaxBody = 8u << 20;

    HttpClient();
    ~HttpClient() override;
    static HttpClient* Get();

    std::shared_ptr<HttpTransfer> Get(const std::string& url, Callback done = {}, float timeoutSeconds = kDefaultTimeout);
    std::shared_ptr<HttpTransfer> PostForm(const std::string& url, const Form& fields, Callback done = {},
                                           float timeoutSeconds = kDefaultTimeout);

    /// Requests for "host:port" connect to "address:port" instead (the URL and Host stay).
    void SetConnectTo(const std::string& hostPort, const std::string& addressPort);
    void ClearConnectTo() { connectTo_.clear(); }

    /// https also trusts the certificates of this PEM file, in place of the system's (a private
    /// server's own authority, or a test's); empty: the system's.
    void SetTrustedCertificates(const std::string& pemFile) { caFile_ = pemFile; }

    /// The largest reply body taken, for requests started from now on.
    void SetMaxBodyBytes(size_t bytes) { maxBody_ = bytes; }
    size_t maxBodyBytes() const { return maxBody_; }

    /// Advances the transfers and runs the callbacks of finished ones (called every frame).
    void Poll();
    int inFlight() const { return static_cast<int>(active_.size()); }
    void BeginFrame() override { Poll(); }

    /// Form encoding of fields ("a=1&b=x%20y").
    static std::string Encode(const Form& fields);

private:
    std::shared_ptr<HttpTransfer> Start(const std::string& url, const std::string* post, Callback done, float timeout);
    void* multi_ = nullptr;
    std::map<void*, std::shared_ptr<HttpTransfer>> active_;
    std::map<void*, void*> connectLists_;  // easy handle -> its connect-to list
    std::vector<std::pair<std::string, std::string>> connectTo_;
    size_t maxBody_ = kDefaultMaxBody;
    std::string caFile_;
};

}  // namespace engine
