// The files of a session: the script read, the trace and the recording
// written. Two of them that are one file would destroy the script, or mix
// the lines of the others.
#pragma once

// Ends the run with status 2, before anything is written, when two of
// WINGRAPH_SCRIPT, WINGRAPH_TRACE and WINGRAPH_RECORD name one file (by any
// path: a link, another spelling). A terminal may be named by several.
void check_session_files();
