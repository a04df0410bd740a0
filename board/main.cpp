// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// tessel-board: the world table. Runs are submitted as replays, verified by
// the game itself in child processes (verifiers.h), and ranked by the score
// the replay reached there; the boards, the stored replays and the
// browser version are served beside them.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <memory>
#include <thread>

#include "api.h"
#include "options.h"
#include "site.h"
#include "store.h"
#include "verifiers.h"

namespace {

double seconds_now()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void send(const Response &from, httplib::Response &to)
{
    to.status = from.status;
    for (const auto &h : from.headers)
        to.set_header(h.first, h.second);
    to.set_header("X-Content-Type-Options", "nosniff");
    if (!from.type.empty())
        to.set_content(from.body, from.type.c_str());
}

// The player's address: the peer's, or behind a proxy on this machine the
// last one the proxy added.
std::string address_of(const httplib::Request &req, bool behind_proxy)
{
    const std::string peer = req.remote_addr;
    if (!behind_proxy || (peer != "127.0.0.1" && peer != "::1"))
        return peer;
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    const std::size_t comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? peer : last;
}

// The HTTP library listens with a queue of 5 connections not yet accepted:
// a burst of players (or a load test) overflows it, and the connections
// past it are reset a second later. The board's own listening socket is
// found by its port and given the system's longest queue.
void lengthen_listen_queue(int port)
{
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_storage address{};
        socklen_t address_size = sizeof address;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            getsockname(fd, reinterpret_cast<sockaddr *>(&address), &address_size) != 0)
            continue;
        const int bound = address.ss_family == AF_INET
                              ? ntohs(reinterpret_cast<sockaddr_in *>(&address)->sin_port)
                              : address.ss_family == AF_INET6
                                    ? ntohs(reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port)
                                    : -1;
        if (bound == port)
            listen(fd, SOMAXCONN);
    }
}

// Any failure of the database or a handler: a 500 that says what to do.
template <typename Handler>
void guarded(httplib::Response &res, Handler handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessel-board: %s\n", e.what());
        send(error_response(500, "The board failed to answer (its log says why); try again later."), res);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    BoardOptions options;
    bool help = false;
    std::string error;
    if (!read_board_options(argc, argv, options, help, error)) {
        std::fprintf(stderr, "tessel-board: %s\n\n%s", error.c_str(), board_help().c_str());
        return 2;
    }
    if (help) {
        std::fputs(board_help().c_str(), stdout);
        return 0;
    }
    // A verifier that dies while it is written to must not take the board.
    signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM end it in order; the thread that waits for them is
    // the only one that takes them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    std::unique_ptr<RunStore> store;
    try {
        store = options.database.empty() ? open_sqlite_store(options.data) : open_postgresql_store(options.database);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tessel-board: %s\n", e.what());
        return 1;
    }
    if (!store) {
        std::fprintf(stderr, "tessel-board: this build keeps runs in SQLite only (no PostgreSQL library)\n");
        return 1;
    }
    std::string site;
    if (!options.site.empty()) {
        char real[PATH_MAX];
        if (!realpath(options.site.c_str(), real)) {
            std::fprintf(stderr, "tessel-board: no site folder %s\n", options.site.c_str());
            return 1;
        }
        site = real;
    }
    VerifierPool verifiers;
    VerifierLimits limits;
    limits.program = options.verifier;
    limits.seconds = options.verifier_seconds;
    limits.megabytes = options.verifier_megabytes;
    limits.cpu_seconds = options.verifier_cpu_seconds;
    limits.max_frames = options.max_frames;
    if (!verifiers.start(limits, options.jobs, options.queue, error)) {
        std::fprintf(stderr, "tessel-board: %s\n", error.c_str());
        return 1;
    }
    RateLimiter limiter(options.per_minute);
    PageCache pages;
    Board board{options, store.get(), &verifiers, &limiter, &pages};

    httplib::Server server;
    const int threads = options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(options.max_body);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_max_count(1000);
    // An answer is written as its head and then its body: without this the
    // body waits for the client's delayed acknowledgement, 40 ms a request.
    server.set_tcp_nodelay(true);
    server.set_error_handler([&options](const httplib::Request &req, httplib::Response &res) {
        if (!res.body.empty())
            return;
        // The library refuses a form of more than 8 KiB itself, as too
        // large: a replay sent as a form (curl's --data-binary without a
        // type) is told to say text/plain instead.
        const std::string type = req.get_header_value("Content-Type");
        if (res.status == 413 && type.compare(0, 33, "application/x-www-form-urlencoded") == 0 &&
            std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) <= options.max_body)
            send(wrong_type(), res);
        else if (res.status == 413)
            send(error_response(413, "The replay is larger than this board takes (" +
                                         std::to_string(options.max_body) + " bytes)."),
                 res);
        else if (res.status == 404)
            send(error_response(404, "There is no such page here."), res);
        else
            send(error_response(res.status, "The request could not be understood; send it again as the "
                                            "API describes."),
                 res);
    });

    server.Post("/api/runs", [&](const httplib::Request &req, httplib::Response &res) {
        guarded(res, [&] {
            const bool named = req.has_param("name");
            const std::string name = named ? req.get_param_value("name") : "";
            send(submit_run(board, named ? &name : nullptr, req.get_header_value("Content-Type"), req.body,
                            address_of(req, options.behind_proxy), seconds_now()),
                 res);
        });
    });
    server.Get(R"(/api/boards/(.*))", [&](const httplib::Request &req, httplib::Response &res) {
        guarded(res, [&] {
            const std::string limit = req.get_param_value("limit"), around = req.get_param_value("around");
            send(show_board(board, req.matches[1], req.has_param("limit") ? &limit : nullptr,
                            req.has_param("around") ? &around : nullptr, seconds_now()),
                 res);
        });
    });
    server.Get(R"(/api/runs/(.*))", [&](const httplib::Request &req, httplib::Response &res) {
        guarded(res, [&] { send(show_run(board, req.matches[1]), res); });
    });
    server.Get("/api/health", [&](const httplib::Request &, httplib::Response &res) {
        guarded(res, [&] { send(health(board), res); });
    });
    server.Get(R"(/api/.*)", [](const httplib::Request &, httplib::Response &res) {
        send(error_response(404, "There is no such page here: the API is /api/runs, /api/boards and "
                                 "/api/health."),
             res);
    });
    server.Get(R"(/.*)", [&](const httplib::Request &req, httplib::Response &res) {
        guarded(res, [&] {
            if (site.empty())
                send(error_response(404, "This board serves no site; its API is under /api/."), res);
            else
                send(serve_site_file(site, req.path, req.get_header_value("If-None-Match")), res);
        });
    });

    const int port = options.port == 0 ? server.bind_to_any_port(options.host.c_str())
                                       : (server.bind_to_port(options.host.c_str(), options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "tessel-board: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        verifiers.stop();
        return 1;
    }
    lengthen_listen_queue(port);
    std::printf("tessel-board: listening on http://%s:%d/ (rules %s, %s, %d verifiers)\n", options.host.c_str(),
                port, verifiers.rules().c_str(), store->kind(), verifiers.count());
    std::fflush(stdout);

    std::thread waiter([&server, ending] {
        int signal_number = 0;
        sigwait(&ending, &signal_number);
        server.stop();
    });
    server.listen_after_bind();
    // Stopped some other way than by a signal: the waiter is let go too.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    verifiers.stop();
    return 0;
}
