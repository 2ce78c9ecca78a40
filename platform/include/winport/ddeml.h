/* Dynamic data exchange between the user's processes: instances, string and data handles, conversations and
   transactions.

   A server's service is reached over a Unix-domain socket in the user's runtime folder; only processes of the same
   user may connect. String handles are case-insensitive atoms of this process: names travel as text and resolve on
   receipt to the receiver's own handles. Registered formats travel by name. Callbacks run on the thread that runs
   the message loop, from inside GetMessageA, PeekMessageA and every modal loop, and from the wait of a synchronous
   transaction, which keeps dispatching messages. All DDE calls come from that thread.

   Every synchronous time-out, whatever the transaction type, reports DMLERR_POKEACKTIMEOUT (0x400B). Transactions
   are synchronous only: TIMEOUT_ASYNC fails with DMLERR_INVALIDPARAMETER. DdePostAdvise queues its advise requests:
   the server's XTYP_ADVREQ callbacks run at the next message retrieval. A reply in CF_BITMAP carries the picture: the
   receiver finds the handle of its own copy in the four data bytes, and the sender's object is deleted once sent
   (unless the data handle is HDATA_APPOWNED).

   A server that ends a conversation (DdeDisconnect) inside the callback of one of its transactions ends it once the
   answer is sent. A server callback may return CBR_BLOCK for an execute, a poke or a request: the transaction and
   those after it on that conversation wait, unanswered, until DdeEnableCallback with EC_ENABLEALL, which is the one
   command it takes. Transactions that reach a server after their client has ended the conversation are not served:
   nobody waits for their answer. */
#ifndef WINPORT_DDEML_H
#define WINPORT_DDEML_H

#include "clipformats.h"
#include "types.h"

DECLARE_HANDLE(HCONVLIST);
DECLARE_HANDLE(HCONV);
DECLARE_HANDLE(HSZ);
DECLARE_HANDLE(HDDEDATA);

typedef HDDEDATA(CALLBACK *PFNCALLBACK)(UINT wType, UINT wFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                        ULONG_PTR dwData1, ULONG_PTR dwData2);

typedef struct tagHSZPAIR {
  HSZ hszSvc;
  HSZ hszTopic;
} HSZPAIR, *PHSZPAIR;

typedef struct tagCONVCONTEXT {
  UINT cb;
  UINT wFlags;
  UINT wCountryID;
  int iCodePage;
  DWORD dwLangID;
  DWORD dwSecurity;
  struct {
    DWORD Length;
    int ImpersonationLevel;
    BYTE ContextTrackingMode;
    BOOL EffectiveOnly;
  } qos;
} CONVCONTEXT, *PCONVCONTEXT;

/* Code pages of string handles. */
#define CP_WINANSI 1004
#define CP_WINUNICODE 1200

/* Transaction classes, flags and types. */
#define XCLASS_MASK 0xFC00
#define XCLASS_BOOL 0x1000
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000

#define XTYPF_NOBLOCK 0x0002
#define XTYPF_NODATA 0x0004
#define XTYPF_ACKREQ 0x0008

#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_MASK 0x00F0
#define XTYP_SHIFT 4

/* Status words of XCLASS_FLAGS transactions. */
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
#define DDE_FDEFERUPD 0x4000
#define DDE_FACKREQ 0x8000
#define DDE_FRELEASE 0x2000
#define DDE_FREQUESTED 0x1000
#define DDE_FAPPSTATUS 0x00FF
#define DDE_FNOTPROCESSED 0x0000

#define TIMEOUT_ASYNC 0xFFFFFFFF
#define QID_SYNC 0xFFFFFFFF

/* DdeInitializeA flags. */
#define APPCLASS_STANDARD 0x00000000
#define APPCMD_CLIENTONLY 0x00000010
#define APPCMD_FILTERINITS 0x00000020
#define APPCMD_MASK 0x00000FF0

#define CBF_FAIL_SELFCONNECTIONS 0x00001000
#define CBF_FAIL_CONNECTIONS 0x00002000
#define CBF_FAIL_ADVISES 0x00004000
#define CBF_FAIL_EXECUTES 0x00008000
#define CBF_FAIL_POKES 0x00010000
#define CBF_FAIL_REQUESTS 0x00020000
#define CBF_FAIL_ALLSVRXACTIONS 0x0003F000
#define CBF_SKIP_CONNECT_CONFIRMS 0x00040000
#define CBF_SKIP_REGISTRATIONS 0x00080000
#define CBF_SKIP_UNREGISTRATIONS 0x00100000
#define CBF_SKIP_DISCONNECTS 0x00200000
#define CBF_SKIP_ALLNOTIFICATIONS 0x003C0000

/* DdeNameService commands. */
#define DNS_REGISTER 0x0001
#define DNS_UNREGISTER 0x0002
#define DNS_FILTERON 0x0004
#define DNS_FILTEROFF 0x0008

/* DdeCreateDataHandle flags. */
#define HDATA_APPOWNED 0x0001

/* Error codes (DdeGetLastError). */
#define DMLERR_NO_ERROR 0
#define DMLERR_FIRST 0x4000
#define DMLERR_ADVACKTIMEOUT 0x4000
#define DMLERR_BUSY 0x4001
#define DMLERR_DATAACKTIMEOUT 0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE 0x4004
#define DMLERR_EXECACKTIMEOUT 0x4005
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_LOW_MEMORY 0x4007
#define DMLERR_MEMORY_ERROR 0x4008
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_POKEACKTIMEOUT 0x400B
#define DMLERR_POSTMSG_FAILED 0x400C
#define DMLERR_REENTRANCY 0x400D
#define DMLERR_SERVER_DIED 0x400E
#define DMLERR_SYS_ERROR 0x400F
#define DMLERR_UNADVACKTIMEOUT 0x4010
#define DMLERR_UNFOUND_QUEUE_ID 0x4011
#define DMLERR_LAST 0x4011

#define CBR_BLOCK ((HDDEDATA)(ULONG_PTR)-1)
#define EC_ENABLEALL 0

WINPORT_BEGIN_C
/* Instances. */
WINPORT_API UINT WINAPI DdeInitializeA(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD ulRes);
WINPORT_API BOOL WINAPI DdeUninitialize(DWORD idInst);
WINPORT_API UINT WINAPI DdeGetLastError(DWORD idInst);
WINPORT_API HDDEDATA WINAPI DdeNameService(DWORD idInst, HSZ hsz1, HSZ hsz2, UINT afCmd);

/* String handles. */
WINPORT_API HSZ WINAPI DdeCreateStringHandleA(DWORD idInst, LPCSTR psz, int iCodePage);
WINPORT_API BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz);
WINPORT_API BOOL WINAPI DdeKeepStringHandle(DWORD idInst, HSZ hsz);
WINPORT_API DWORD WINAPI DdeQueryStringA(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage);
WINPORT_API int WINAPI DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

/* Data handles. */
WINPORT_API HDDEDATA WINAPI DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem,
                                                UINT wFmt, UINT afCmd);
WINPORT_API HDDEDATA WINAPI DdeAddData(HDDEDATA hData, LPBYTE pSrc, DWORD cb, DWORD cbOff);
WINPORT_API DWORD WINAPI DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff);
WINPORT_API LPBYTE WINAPI DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize);
WINPORT_API BOOL WINAPI DdeUnaccessData(HDDEDATA hData);
WINPORT_API BOOL WINAPI DdeFreeDataHandle(HDDEDATA hData);
/* A data handle on cb bytes of the caller's at pData, sent and read where they lie. Once the layer no longer needs
   them (the handle freed and its bytes sent, or DdeAddData growing the handle) it calls release(context, pData).
   On failure (a null handle) the bytes stay the caller's and release is not called. */
typedef void (*WINPORT_DDE_RELEASE)(void *context, void *bytes);
WINPORT_API HDDEDATA WINAPI winport_dde_adopt_data(DWORD idInst, LPBYTE pData, DWORD cb, WINPORT_DDE_RELEASE release,
                                                   void *context, UINT wFmt, UINT afCmd);

/* Conversations and transactions. DdeConnect waits for a server that has no room to take the connection yet, at
   most the peer wait (winport_set_peer_wait); it fails with DMLERR_BUSY when the wait ran out so, and with
   DMLERR_NO_CONV_ESTABLISHED when no server took the conversation. */
WINPORT_API HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC);
WINPORT_API BOOL WINAPI DdeDisconnect(HCONV hConv);
WINPORT_API HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt,
                                                 UINT wType, DWORD dwTimeout, LPDWORD pdwResult);
WINPORT_API BOOL WINAPI DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem);
WINPORT_API BOOL WINAPI DdeEnableCallback(DWORD idInst, HCONV hConv, UINT wCmd);
/* TRUE when the partner of the conversation has ended it or its connection, so that what it asked is answered to
   nobody (a client that gave up waiting); FALSE while it is there, and for a handle that names no conversation. */
WINPORT_API BOOL WINAPI winport_dde_partner_gone(HCONV hConv);
WINPORT_END_C

#endif
