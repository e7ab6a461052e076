/*
 * Sends requests from the engine's HTTP client to servers that run on their own threads on the
 * loopback interface. A request returns a transfer at once; Drive then steps frames until it is
 * done, after which the result is read from the callback's argument or from response(). Routes are
 * added before a server starts, and URLs are built after it, because the port is known only then.
 * The tests cover form fields, binary bodies, failures, the size cap and redirects.
 */
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/http.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;

namespace {

// A loopback server on a free port, run on its own thread for the life of the test.
class Server {
public:
    // Tests add their routes here directly, before Start hands the server to its thread.
    httplib::Server http;
    // Stays 0 until Start has bound the socket.
    int port = 0;
    void Start() {
        http.set_keep_alive_max_count(1);  // lets stop() return at once
        // Binding happens on the calling thread, so the port is known when Start returns. The loop
        // after it waits until the server is really listening, so neither a request nor the
        // destructor's stop() can come too early.
        port = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // stop() makes the listening call return, and without it the join would wait forever. A
        // server that was never started has no thread to join.
        http.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

// Steps frames until the transfer ends (or 10 s of wall time pass).
void Drive(Engine& eng, const std::shared_ptr<HttpTransfer>& t) {
    // The limit is wall time, because the transfer depends on real sockets and not on engine time.
    // Running into it is not reported here, so callers check done() themselves.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!t->done() && std::chrono::steady_clock::now() < until) {
        // Results reach the game through engine steps, and the short sleep leaves the server's
        // thread time to answer between them.
        eng.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A loopback port that nothing listens on.
int FreePort() {
    // The address asks for port 0, so the system picks an unused one and getsockname reads it
    // back. The socket is closed without ever listening, which leaves later connections to that
    // port refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace

TEST_F(EngineTest, HttpFormPostArrivesWithItsFields) {
    Server srv;
    std::map<std::string, std::string> got;
    srv.http.Post("/userupdate", [&](const httplib::Request& req, httplib::Response& res) {
        // The server library has already decoded the form body, so these are the plain names and
        // values.
        for (auto& [k, v] : req.params) got[k] = v;
        res.set_content("{\"ok\":1}", "application/json");
    });
    srv.Start();

    auto* http = eng().GetSystem<HttpClient>();
    // The game's server name is answered by the loopback server.
    http->SetConnectTo("game.test:80", "127.0.0.1:" + std::to_string(srv.port));
    int calls = 0;
    HttpResponse seen;
    // The name holds a space, an ampersand, an equals sign and a non-ASCII letter. Sent unescaped,
    // "Zoë & co=1" would be split into two fields at the ampersand.
    auto t = http->PostForm("http://game.test:80/userupdate", {{"user_id", "42"}, {"user_name", "Zoë & co=1"}},
                            [&](const HttpResponse& r) {
                                // Counted so that a callback run twice fails the test as surely as
                                // one that never runs.
                                ++calls;
                                seen = r;
                            });
    EXPECT_FALSE(t->done()) << "nothing blocks the frame";
    Drive(eng(), t);
    ASSERT_TRUE(t->done());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.ok) << seen.error;
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "{\"ok\":1}");
    // The handler fills the map on the server's thread before it replies, so it is read only once
    // the reply has arrived.
    EXPECT_EQ(got["user_id"], "42");
    EXPECT_EQ(got["user_name"], "Zoë & co=1");
}

TEST_F(EngineTest, HttpBinaryDownloadAndErrorStatus) {
    Server srv;
    std::string png;
    {
        // A small green PNG written by SDL_image.
        Picture p;
        p.width = 4, p.height = 2;
        // One 32-bit value for each of the 4 * 2 pixels, with red in the highest byte and alpha in
        // the lowest, so 0x00ff00ff is opaque green.
        p.rgba.assign(8, 0x00ff00ffu);
        auto file = (dir_ / "g.png").string();
        ASSERT_TRUE(p.SavePng(file));
        std::ifstream in(file, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    srv.http.Get("/avatar", [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    srv.Start();
    auto* http = eng().GetSystem<HttpClient>();
    const std::string base = "http://127.0.0.1:" + std::to_string(srv.port);

    auto pic = http->Get(base + "/avatar");
    // Both requests are started before either is driven, so they are under way together, and the
    // frames stepped for the first serve the second as well.
    auto missing = http->Get(base + "/nothing");
    Drive(eng(), pic);
    Drive(eng(), missing);
    ASSERT_TRUE(pic->response().ok);
    // A PNG contains zero bytes, so equal sizes show that the body was not cut short at one of
    // them.
    EXPECT_EQ(pic->response().body.size(), png.size());
    auto sprite = Sprite::FromBytes(pic->response().body, "avatar");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 4);
    EXPECT_EQ(sprite->GetPixel(0.5f, 0.5f), Color(0, 1, 0, 1));

    // A reply with an error status counts as a failure, yet the status stays readable beside the
    // error text.
    EXPECT_FALSE(missing->response().ok);
    EXPECT_EQ(missing->response().status, 404);
    EXPECT_EQ(missing->response().error, "HTTP 404");
}

TEST_F(EngineTest, HttpRefusedConnectionAndTimeoutAreFailures) {
    Server slow;
    slow.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Five times the 0.3 s timeout used below, so the client has to give up long before the
        // answer is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    slow.Start();
    auto* http = eng().GetSystem<HttpClient>();

    struct Case {
        std::string url;
        float timeout;
        // Only a fragment of the error is compared, so its full wording may vary. "rotocol" leaves
        // out the first letter to match either capitalisation.
        const char* reasonPart;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(FreePort()) + "/", 5, "connect"},
        {"http://127.0.0.1:" + std::to_string(slow.port) + "/slow", 0.3f, "timed out"},
        {"file:///etc/passwd", 5, "rotocol"},
    };
    for (const Case& c : cases) {
        int calls = 0;
        HttpResponse seen;
        auto t = http->Get(c.url, [&](const HttpResponse& r) { ++calls, seen = r; }, c.timeout);
        Drive(eng(), t);
        ASSERT_TRUE(t->done()) << c.url;
        // A failure is delivered like a success, through the callback and exactly once.
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_FALSE(seen.ok) << c.url;
        EXPECT_NE(seen.error.find(c.reasonPart), std::string::npos) << c.url << ": " << seen.error;
        EXPECT_TRUE(seen.body.empty()) << c.url;
    }
}

TEST_F(EngineTest, HttpReplyBodiesLargerThanTheCapAreRefused) {
    Server srv;
    // 5000 bytes is just over the cap of 4096 set below.
    const std::string big(5000, 'b');
    srv.http.Get("/sized", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    // No length given up front: the cap holds while the bytes come in.
    srv.http.Get("/stream", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            // Ten pieces make 50000 bytes, but a chunked reply never announces that total, so the
            // client can only find out by counting.
            for (int i = 0; i < 10; ++i) sink.write(big.data(), big.size());
            sink.done();
            return true;
        });
    });
    srv.http.Get("/small", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    srv.Start();
    auto* http = eng().GetSystem<HttpClient>();
    // The default is checked before the next line replaces it for this client.
    EXPECT_EQ(http->maxBodyBytes(), HttpClient::kDefaultMaxBody);
    http->SetMaxBodyBytes(4096);
    const std::string base = "http://127.0.0.1:" + std::to_string(srv.port);
    for (const char* path : {"/sized", "/stream"}) {
        auto t = http->Get(base + path);
        Drive(eng(), t);
        ASSERT_TRUE(t->done()) << path;
        EXPECT_FALSE(t->response().ok) << path;
        EXPECT_EQ(t->response().error, "reply larger than 4096 bytes") << path;
        // Bytes that came in before the cap was reached must be dropped, not handed over as a
        // partial body.
        EXPECT_TRUE(t->response().body.empty()) << path;
    }
    // The same client must still work after two refusals, and a body under the cap passes.
    auto small = http->Get(base + "/small");
    Drive(eng(), small);
    EXPECT_TRUE(small->response().ok) << small->response().error;
    EXPECT_EQ(small->response().body, "ok");
}

TEST_F(EngineTest, HttpsIsNeverRedirectedDownToPlainHttp) {
    // A throwaway certificate for 127.0.0.1, trusted by this client only.
    const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
    // The key is left without a passphrase so that the server can load it unattended. The IP
    // address is also given as an alternative name, because that is where clients look when the
    // host is an address.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
    Server plain;
    plain.http.Get("/landing", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
    plain.Start();
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    // Server wraps only the plain kind, so the steps of its Start and destructor are repeated by
    // hand for this one.
    tls.set_keep_alive_max_count(1);
    const std::string down = "http://127.0.0.1:" + std::to_string(plain.port) + "/landing";
    tls.Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(down); });
    // A relative target keeps the scheme of the request, so this redirect stays on https and must
    // be followed.
    tls.Get("/up", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secure"); });
    tls.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread serve([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto* http = eng().GetSystem<HttpClient>();
    // The certificate is self-signed, so verification would fail unless the client is told to
    // trust it.
    http->SetTrustedCertificates(cert);
    const std::string base = "https://127.0.0.1:" + std::to_string(tlsPort);
    auto refused = http->Get(base + "/down");
    auto kept = http->Get(base + "/up");
    auto plainToPlain = http->Get(down);  // a plain request stays free to go where it is sent
    for (auto& t : {refused, kept, plainToPlain}) Drive(eng(), t);
    EXPECT_FALSE(refused->response().ok);
    EXPECT_EQ(refused->response().error, "refused a redirect away from https");
    EXPECT_TRUE(refused->response().body.empty());
    EXPECT_TRUE(kept->response().ok) << kept->response().error;
    EXPECT_EQ(kept->response().body, "secure");
    // The landing page answers when asked directly, so the refusal above comes from the change of
    // scheme and not from an unreachable page.
    EXPECT_TRUE(plainToPlain->response().ok) << plainToPlain->response().error;
    tls.stop();
    // The thread has to be joined before it goes out of scope, as destroying a joinable
    // std::thread ends the process. That is why the checks since its start are all EXPECTs: a
    // failing ASSERT would return early and skip this line.
    serve.join();
}
