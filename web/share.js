// A session in a link: the recorded script (WINGRAPH_RECORD's words, the
// random lines left out, as the link's seed gives them again), compressed
// (raw deflate) and written in base64url after "#session=". A link is
// refused when it is longer than LongestLink or does not decode to a
// script of at most LongestScript bytes.
var SharedSession = (function () {
  var Prefix = '#session=';
  var LongestLink = 8000;       // characters after the prefix
  var LongestScript = 1 << 20;  // bytes of the script it holds

  function supported() {
    return typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';
  }

  // The lines a replay needs: no comments, no random values.
  function session(recording) {
    return recording.split('\n').filter(function (line) {
      return line && line[0] !== '#' && !/^random /.test(line);
    }).join('\n') + '\n';
  }

  function bytesOf(stream) {
    var reader = stream.getReader(), parts = [], size = 0;
    return (function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var all = new Uint8Array(size), at = 0;
          parts.forEach(function (part) { all.set(part, at); at += part.length; });
          return all;
        }
        size += step.value.length;
        if (size > LongestScript) {
          reader.cancel();
          throw new Error('long');
        }
        parts.push(step.value);
        return next();
      });
    })();
  }

  function through(transform, bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(transform);
    return bytesOf(stream);
  }

  // The fragment for a recording, or null when it is longer than a link may be.
  function encode(recording) {
    return through(new CompressionStream('deflate-raw'),
                   new TextEncoder().encode(session(recording))).then(function (packed) {
      var text = '';
      for (var i = 0; i < packed.length; ++i) text += String.fromCharCode(packed[i]);
      var link = btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
      return link.length <= LongestLink ? Prefix + link : null;
    });
  }

  // The script of a fragment; rejects with 'unsupported', 'long' or 'damaged'.
  function decode(fragment) {
    if (!supported()) return Promise.reject(new Error('unsupported'));
    var link = fragment.slice(Prefix.length);
    if (link.length > LongestLink) return Promise.reject(new Error('long'));
    var packed;
    try {
      if (!/^[A-Za-z0-9_-]+$/.test(link)) throw new Error('damaged');
      var text = atob(link.replace(/-/g, '+').replace(/_/g, '/'));
      packed = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
    } catch (error) {
      return Promise.reject(new Error('damaged'));
    }
    return through(new DecompressionStream('deflate-raw'), packed).then(function (bytes) {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    }).catch(function (error) {
      throw new Error(error.message === 'long' ? 'long' : 'damaged');
    });
  }

  return {
    supported: supported,
    encode: encode,
    decode: decode,
    holds: function (fragment) { return fragment.indexOf(Prefix) === 0; },
    LongestLink: LongestLink
  };
})();
