// The engine's worker: takes {id, request}, answers {id, reply, ms}. Runs
// after the engine's module (UmbraxEngine) in the same script.
const engineReady = UmbraxEngine().then((module) => {
  postMessage({ ready: true });
  return module;
});
onmessage = async (event) => {
  const engine = await engineReady;
  const { id, request } = event.data;
  const start = performance.now();
  const reply = engine.ccall('umbrax_request', 'string', ['string'], [JSON.stringify(request)]);
  postMessage({ id, reply: JSON.parse(reply), ms: performance.now() - start });
};
