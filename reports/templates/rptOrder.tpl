# The basis for an invoice (20): client by client (name, contact person, fax) with the
# count and working time of his recommended works, the works counted per date, model
# and recommendation. lbReport(0) is the period line of every page.
Page rptOrder Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555.5 Height=20 Caption="Основание для формирования счета" FontSize=12 FontBold=True Alignment=2
Label lbReport(0) Left=20 Top=52 Width=555 Height=14 Caption="промежуток      с      по" Alignment=2
Frame fmHeader Left=20 Top=72 Width=555.0 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=40 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=39.3 Top=0 Width=70 Height=24 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=108.6 Top=0 Width=180 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=287.9 Top=0 Width=150 Height=24 Caption="Рекомендация" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=437.2 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=486.5 Top=0 Width=67.5 Height=24 Caption="Время" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbGroup1(0) Left=20 Top=95.3 Width=437.9 Height=15 Caption=" " BorderStyle=1 FontBold=True
Label lbGroup2(0) Left=457.2 Top=95.3 Width=50.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup3(0) Left=506.5 Top=95.3 Width=67.5 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbData1(0) Left=20 Top=109.45 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=109.45 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData3(0) Left=128.6 Top=109.45 Width=180 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=307.9 Top=109.45 Width=150 Height=15 Caption=" " BorderStyle=1
Label lbData5(0) Left=457.2 Top=109.45 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=506.5 Top=109.45 Width=67.5 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
