/* A session manager of the smallest kind, for tests: it speaks the X session
 * management protocol to the programs started with the SESSION_MANAGER it
 * prints, and ends the session when told to on its standard input, as a
 * desktop does at log-out: "save yourself" with shutdown, then "die".
 *
 * Standard output, one line each: "SESSION_MANAGER=<address>", "registered",
 * "restart <command>" (each time a client sets its restart command),
 * "save-yourself", "done <0|1>", "die", "closed".
 * Standard input: "shutdown" ends the session of every client; the end of
 * the input ends the manager, which then removes its sockets. */
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Runs one poll loop over standard input, the ICE listeners and the accepted connections. Reading
   from a connection lets libICE and libSM run the callbacks that newClient installed, and
   registerClient adds the client to clients. A shutdown line sends those clients a save request;
   the answer reaches saveYourselfDone, which sends the die, and closeConnection empties the slot
   when the client leaves. SmsInitialize has to come before the listening. */
#define MAX_CLIENTS 8

static IceConn connections[MAX_CLIENTS];
static SmsConn clients[MAX_CLIENTS];
static int connectionCount;
static int clientCount;

/* Flushes after the line because standard output to a pipe is block buffered: a waiting test would
   otherwise see nothing yet. */
static void say(const char *line)
{
    printf("%s\n", line);
    fflush(stdout);
}

/* Used at both levels, for the session protocol through SmsInitialize and for ICE connections
   through IceSetHostBasedAuthProc, so a client needs no authority cookie. */
static Bool acceptAnyHost(char *hostName)
{
    (void)hostName;
    return True;
}

static Status registerClient(SmsConn conn, SmPointer data, char *previousId)
{
    (void)data;
    (void)previousId;
    /* The previous id stays with libSM, which frees it itself. */
    char *id = SmsGenerateClientID(conn);
    if (!id)
        return 0;
    SmsRegisterClientReply(conn, id); /* keeps a copy */
    free(id);
    if (clientCount < MAX_CLIENTS)
        clients[clientCount++] = conn;
    say("registered");
    return 1;
}

static void interactRequest(SmsConn conn, SmPointer data, int dialogType)
{
    (void)data;
    (void)dialogType;
    SmsInteract(conn);
}

/* A client's wish to cancel the log-out has no effect: the die still follows once its save is
   reported done. */
static void interactDone(SmsConn conn, SmPointer data, Bool cancelShutdown)
{
    (void)conn;
    (void)data;
    (void)cancelShutdown;
}

static void saveYourselfRequest(SmsConn conn, SmPointer data, int saveType, Bool shutdown, int interactStyle, Bool fast,
                                Bool global)
{
    (void)data;
    (void)global;
    SmsSaveYourself(conn, saveType, shutdown, interactStyle, fast);
}

static void saveYourselfPhase2Request(SmsConn conn, SmPointer data)
{
    (void)data;
    SmsSaveYourselfPhase2(conn);
}

static void saveYourselfDone(SmsConn conn, SmPointer data, Bool success)
{
    (void)data;
    printf("done %d\n", success ? 1 : 0);
    fflush(stdout);
    /* The die follows a failed save as well as a good one, and does not wait for other clients. */
    SmsDie(conn);
    say("die");
}

static void closeConnection(SmsConn conn, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    /* Fetched first because SmsCleanUp frees conn but leaves the ICE connection open. */
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    /* With negotiation off, IceCloseConnection closes at once instead of asking the other side
       first. */
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    /* The slot is emptied, not removed, so the indexes that main holds in which stay right. */
    for (int i = 0; i < connectionCount; ++i)
        if (connections[i] == ice)
            connections[i] = NULL;
    say("closed");
}

static void setProperties(SmsConn conn, SmPointer data, int count, SmProp **properties)
{
    (void)conn;
    (void)data;
    for (int i = 0; i < count; ++i) {
        if (strcmp(properties[i]->name, SmRestartCommand) == 0) {
            printf("restart");
            /* The values are counted bytes, not terminated strings, hence the precision; "app" and
               "-x" print as "restart app -x". */
            for (int v = 0; v < properties[i]->num_vals; ++v)
                printf(" %.*s", properties[i]->vals[v].length, (const char *)properties[i]->vals[v].value);
            printf("\n");
            fflush(stdout);
        }
        /* The callback owns the properties and their array, so both are freed here. */
        SmFreeProperty(properties[i]);
    }
    free(properties);
}

static void deleteProperties(SmsConn conn, SmPointer data, int count, char **names)
{
    (void)conn;
    (void)data;
    /* Nothing was stored, so nothing is deleted, but the names and their array belong to this
       callback. */
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

static void getProperties(SmsConn conn, SmPointer data)
{
    (void)data;
    /* An empty reply is still needed, as the client waits for one. */
    SmsReturnProperties(conn, 0, NULL);
}

static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks,
                        char **failureReason)
{
    (void)conn;
    (void)failureReason;
    /* Zeroing leaves the other manager_data fields null; no callback reads them. The mask below
       has to name the callbacks set here. */
    memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->register_client.manager_data = data;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

int main(void)
{
    char error[256] = "";
    if (!SmsInitialize("karteko-test", "1", newClient, NULL, acceptAnyHost, sizeof error, error)) {
        fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj *listeners = NULL;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        fprintf(stderr, "session manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], acceptAnyHost);
    char *address = IceComposeNetworkIdList(listenCount, listeners);
    printf("SESSION_MANAGER=%s\n", address);
    fflush(stdout);
    free(address);

    for (;;) {
        /* Standard input, at most 16 listeners and 8 connections: 25 places. */
        struct pollfd fds[1 + 16 + MAX_CLIENTS];
        int n = 0;
        fds[n++] = (struct pollfd){.fd = STDIN_FILENO, .events = POLLIN};
        const int firstListener = n;
        for (int i = 0; i < listenCount && i < 16; ++i)
            fds[n++] = (struct pollfd){.fd = IceGetListenConnectionNumber(listeners[i]), .events = POLLIN};
        const int firstConnection = n;
        int which[MAX_CLIENTS];
        for (int i = 0; i < connectionCount; ++i)
            if (connections[i]) {
                /* Empty slots get no place in fds, so which maps back. With two listeners, slot 0
                   empty and slot 1 in use, fds[3] is that connection and which[0] is 1. */
                which[n - firstConnection] = i;
                fds[n++] = (struct pollfd){.fd = IceConnectionNumber(connections[i]), .events = POLLIN};
            }
        if (poll(fds, (nfds_t)n, -1) < 0)
            return 1;
        /* A closed pipe may report POLLHUP without POLLIN; fgets then returns null, which is the
           way out of the loop. */
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char line[64];
            if (!fgets(line, sizeof line, stdin)) {
                IceFreeListenObjs(listenCount, listeners); /* removes the socket files too */
                return 0;
            } else if (strncmp(line, "shutdown", 8) == 0) {
                /* The arguments ask for a full save with shutdown, with any interaction allowed
                   and no haste. The line after the loop is printed once, not per client. */
                for (int i = 0; i < clientCount; ++i)
                    SmsSaveYourself(clients[i], SmSaveBoth, True, SmInteractStyleAny, False);
                say("save-yourself");
            }
        }
        for (int i = firstListener; i < firstConnection; ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn conn = IceAcceptConnection(listeners[i - firstListener], &status);
            if (!conn || status != IceAcceptSuccess)
                continue;
            /* The connection is not usable until the ICE handshake is over, so messages are
               processed until it is accepted or refused. An I/O error leaves the state pending,
               which also ends in the close below. */
            IceConnectStatus state = IceConnectPending;
            while (state == IceConnectPending) {
                if (IceProcessMessages(conn, NULL, NULL) == IceProcessMessagesIOError)
                    break;
                state = IceConnectionStatus(conn);
            }
            if (state == IceConnectAccepted && connectionCount < MAX_CLIENTS)
                connections[connectionCount++] = conn;
            else
                IceCloseConnection(conn);
        }
        /* n was fixed before the accepts above, so a connection added in this round is first
           polled in the next. */
        for (int i = firstConnection; i < n; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            IceConn conn = connections[which[i - firstConnection]];
            /* Covers a client that vanished without a goodbye. An orderly close runs
               closeConnection inside IceProcessMessages, which has then emptied the slot and
               printed the line itself. */
            if (conn && IceProcessMessages(conn, NULL, NULL) == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(conn, False);
                IceCloseConnection(conn);
                connections[which[i - firstConnection]] = NULL;
                say("closed");
            }
        }
    }
}
