#!/usr/bin/env python3
"""Expected values of the CPT interpretation tests (cpt_interpretation_test.cpp),
evaluated here formula by formula from the published correlations, in double
precision, independently of the program's code.

Each reading goes through: qt = qc + 0.001 u2 (1 - a); σv by the unit weight;
u0 below the water table; Qt1; Fr; the stress exponent iteration (n = 1,
relaxed n = (n' + n) / 2 with n' = 0.38 Ic + 0.05 σ'v/pa - 0.15, at most 19
passes, n at most 1); the zone is read off the chart for the point (Fr, Qtn)
(every point used lies well inside its zone, see the margins printed);
then the derived parameters, both liquefaction procedures, the LCPC
coefficients of pile class 1 and the second group of parameters.

Run: python3 tests/cpt/cpt_interpretation_reference.py
"""
import math
L=math.log10
def run(rows, a=0.8, g=19.0, gw=9.81, zw=2.0, pa=100.0, Nkt=14.0, amax=0.09, M=7.5, cut=2.6, ze=0.0, zones=None):
  out=[]; prev=None; N=len(rows)
  for idx,(z,qc,fs,u2) in enumerate(rows):
    r={}
    qt=qc+0.001*u2*(1-a); rf=0.1*fs/qt
    sv = z*g if idx==0 else prev['sv']+(z-prev['z'])*g
    u0=0.0 if z<=zw else gw*(z-zw)
    sve=sv-u0; svl=sv; svel=svl-u0
    qtk=qt*1000; S=sve if sve>1e-8 else 1
    qt1=max((qtk-sv)/S,0); net=qtk-sv; fr=100*fs/net
    B=(L(fr)+1.22)**2; n=1.0; ch=1.0; p=0
    while ch>=0.01 and p<19:
      p+=1; qtn=(net/pa)*(pa/S)**n; ic=math.sqrt((3.47-L(qtn))**2+B)
      n2=0.38*ic+0.05*S/pa-0.15; ch=abs(n2-n)/n; n=(n2+n)/2
    n=min(n,1.0); qtn=(net/pa)*(pa/S)**n; ic=math.sqrt((3.47-L(qtn))**2+B)
    zone=zones[idx]; sand = zone in (5,6,7,8)
    vs=math.sqrt(10**(0.55*ic+1.68)*net/pa)
    spt=int(qt*500/pa) if zone==1 else int(qtk/(pa*10**(1.1268-0.2817*ic)))
    gam=gw*(0.27*L(fr)+0.36*L(qtk/pa)+1.236)
    s055=0.550000011920929
    g0=0.0188*10**(s055*ic+1.68)*0.001*net
    k=10**(0.952-3.04*ic) if ic<=3.27 else 10**(-4.52-1.37*ic)
    bq=(u2-u0)/net
    if sand or bq<0.1 or bq>=1: phi=17.6+11*L(qtn)
    else: phi=29.5*bq**0.121*(0.256+0.335999995470047*bq+L(qt1))
    phi=max(phi,0)
    ocr=0.33*qtn if zone in (1,2,3,4,9) else 0.0
    s=math.sin(math.radians(phi))
    if sand: ko=1-s; dr=100*math.sqrt(qtn/350); su=0; st=0
    else: ko=(1-s)*ocr**s; dr=0; su=net/Nkt; st=7/fr
    fc=min(max(80*ic-137,0),100)
    am = min(qt1,8) if ic>2.2 else min(0.0188*10**(s055*ic+1.68),8)
    mm=am*0.001*net
    es = 0.015*10**(0.55*ic+1.68)*0.001*net if sand else mm/1.2
    kc = 1 if ic<=1.64 else -0.403*ic**4+5.581*ic**3-21.63*ic**2+33.75*ic-17.88
    qtncs=kc*qtn; psi=0.56-0.33*L(qtncs)
    # liquefaction
    al=-1.012-1.126*math.sin(z/11.73+5.133); be=0.106+0.118*math.sin(z/11.28+5.142)
    rd1=math.exp(al+be*M)
    rd2=1-0.00765*z if z<9.15 else (1.174-0.0267*z if z<23 else (0.744-0.008*z if z<30 else 0.5))
    csr1=0.65*(svl/svel)*amax*rd1; csr2=0.65*(svl/svel)*amax*rd2
    E=math.exp(1.63-9.7/(fc+2)-(15.7/(fc+2))**2)
    m=0.5; ch=1; p2=0
    while ch>=0.01 and p2<19:
      p2+=1
      cn=(pa/svel)**m
      if not cn<1.7: cn=1.7
      q1=cn*qtk/pa; q1cs=q1+(11.9+q1/14.6)*E; q1cs=min(max(q1cs,21),254)
      m2=1.338-0.249*q1cs**0.264; ch=abs(m2-m)/m; m=(m2+m)/2
    cn=min(1.7,(pa/svel)**m); q1=cn*qtk/pa
    dq=(11.9+q1/14.6)*E if ic<cut else 0.0
    q1cs=q1+dq
    msf=min(1.8,6.9*math.exp(-M/4)-0.058)
    x=37.3-8.27*q1cs**0.264
    cs= 1/x if (x>0 and 1/x<=0.3) else 0.3
    ksig=min(1-cs*math.log(svel/pa),1.1)
    e=q1cs/113+(q1cs/1000)**2-(q1cs/140)**3+(q1cs/137)**4-2.8
    crr75=min(math.exp(e) if e<709.782712893384 else 1.7976931348623157e308,4)
    crr1=4 if ic>=cut else crr75*msf*ksig
    if crr1>=4: crr1=4
    if ic>=2.7: crr2=0.0477*qtn
    else:
      Q=6e-7*ic**16.76*qtn if ic>2.5 else qtncs
      crr2=0.000833*Q+0.05 if Q<50 else 93*(Q/1000)**3+0.08
    fs1=2 if ic>=cut else min(crr1/csr1,2)
    fs2=2 if ic>=cut else min(crr2*174*M**-2.56/csr2,2)
    # axial, class 1
    clay = ic>=2.6
    if clay: kca = 0.40 if qc<=1 else (0.35 if qc<=5 else 0.45); alpha = 30 if qc<=1 else (40 if qc<=5 else 60)
    else: kca = 0.40 if qc<=12 else 0.30; alpha = 60 if qc<=5 else (100 if qc<=12 else 150)
    pl1=1/(1+(fs1*1.1111111111111112)**6.3); pl2=1/(1+(fs2*1.1111111111111112)**6.3)
    # second group
    suratio=0 if sand else qt1/Nkt
    Q=qtncs
    slr = 0.03 if Q<=0 else (0.4 if Q>70 else max((0.02199-0.0003124*Q)/(1-0.02676*Q+0.0001783*Q*Q),0.03))
    sul=slr*sve
    ks=0.7142857142857142*es*(es*1000*6.210924714411162e-7)**(1/12)
    sp=0.101*pa**0.102*(1000*g0)**0.478*sve**0.42
    cpr=0 if sand else 0.02*sp
    cv=0 if sand else k*3.1536e10*mm/gw
    eps = 0 if zone in (6,7,8) else max(0.86*qc-0.5,0.5) if 0.86*qc-0.5>0.5 else 0.5
    r.update(z=z,qt=qt,rf=rf,sv=sv,u0=u0,sve=sve,qt1=qt1,fr=fr,qtn=qtn,ic=ic,n=n,passes=p,
      vs=vs,spt=spt,gam=gam,g0=g0,k=k,bq=bq,phi=phi,ocr=ocr,ko=ko,dr=dr,su=su,st=st,fc=fc,M=mm,es=es,kc=kc,qtncs=qtncs,psi=psi,
      rd1=rd1,rd2=rd2,csr1=csr1,csr2=csr2,cn=cn,m=m,q1=q1,dq=dq,q1cs=q1cs,msf=msf,ksig=ksig,crr75=crr75,crr1=crr1,crr2=crr2,fs1=fs1,fs2=fs2,
      kca=kca,alpha=alpha,pl1=pl1,pl2=pl2,suratio=suratio,slr=slr,sul=sul,ks=ks,sp=sp,cpr=cpr,cv=cv,eps=eps)
    out.append(r); prev=r
  for i,r in enumerate(out):
    z=r['z']
    if N<2: dz=0
    elif i==0: dz=(out[1]['z']-out[0]['z'])/2
    elif i==N-1: dz=out[N-1]['z']-out[N-2]['z']
    else: dz=(out[i+1]['z']-out[i-1]['z'])/2
    w=10-0.5*z if z<20 else 0
    r['lpi1']=(1-r['fs1'] if r['fs1']<1 else 0)*w*dz
    r['lpi2']=(1-r['fs2'] if r['fs2']<1 else 0)*w*dz
  return out


def zone_of(fr, qtn):
    """The zone of the traced chart, with its distance (log units) to the nearest other zone."""
    import importlib.util
    import os
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'soil_behaviour_chart_trace.py')
    found = importlib.util.spec_from_file_location('trace', path)
    trace = importlib.util.module_from_spec(found)
    found.loader.exec_module(trace)

    def find(x, y):
        for k in range(1, 10):
            if trace.inside(trace.f32(x), trace.f32(y), trace.zones[k]):
                return k
        return None
    z = find(fr, qtn)
    if z is None:  # outside the chart frame: the rules that continue its boundaries
        if fr <= 0.1:
            return (1 if qtn <= 10.0975456 else 5 if qtn <= 27.2106304 else
                    6 if qtn <= 156.1679535 else 7), 'outside the chart'
        if qtn <= 1:
            return 1, 'outside the chart'
        if fr >= 10:
            return (2 if qtn <= 7.8512893 else 3 if qtn <= 56.1577606 else 9), 'outside the chart'
        return (7 if fr <= 1.0107673 else 6 if fr <= 1.3869854 else
                8 if fr <= 4.9368062 else 9), 'outside the chart'
    margin = 9.0
    for ang in range(0, 360, 10):
        for step in range(1, 40):
            d = 0.02 * step
            x = 10**(math.log10(fr) + d * math.cos(math.radians(ang)))
            y = 10**(math.log10(qtn) + d * math.sin(math.radians(ang)))
            if not (0.1 <= x <= 10 and 1 <= y <= 1000):
                break
            if find(x, y) != z:
                margin = min(margin, d)
                break
    return z, margin


def show(title, rows, zones, **settings):
    out = run(rows, zones=zones, **settings)
    print('==', title, settings)
    for r, z in zip(out, zones):
        print('  zone of (Fr, Qtn) = (%.6g, %.6g): %s, expected %d' % (r['fr'], r['qtn'], zone_of(r['fr'], r['qtn']), z))
    for k in out[0].keys():
        print('  %-8s' % k, ', '.join(repr(r[k]) for r in out))


if __name__ == '__main__':
    # a = 0.8, γ = 19, γw = 9.81, zw = 2, pa = 100, Nkt = 14; amax 0.09, M 7.5, Ic cut-off 2.6.
    show('mixed sounding', [(1.0, 0.3, 15.0, 20.0), (3.0, 8.0, 40.0, 30.0),
                            (5.0, 0.8, 35.0, 300.0), (7.0, 4.0, 40.0, 60.0)], [3, 6, 3, 5])
    # Loose silty sand below the water table under amax = 0.25.
    show('loose sand', [(3.0, 2.0, 16.0, 20.0), (3.5, 2.5, 20.0, 30.0),
                        (4.5, 3.0, 24.0, 40.0), (5.0, 3.2, 28.0, 40.0)], [5, 5, 5, 5], amax=0.25)
    # A reading 5 mm below the surface: σ'v = 0.095 kPa, the exponent
    # iteration has not settled after 19 passes.
    show('shallow', [(0.005, 100.0, 1000.0, 0.0)], [7])
